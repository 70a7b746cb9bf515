import { afterEach, describe, expect, it, vi } from "vitest";
import { copyText } from "./copyText";

function stubClipboard(writeText: (text: string) => Promise<void>) {
  Object.defineProperty(navigator, "clipboard", { value: { writeText }, configurable: true });
}

function stubCopyCommand(outcome: boolean | Error) {
  const copied: string[] = [];
  // jsdom has no copy command of its own.
  Object.defineProperty(document, "execCommand", {
    configurable: true,
    value: (command: string) => {
      if (outcome instanceof Error) throw outcome;
      const field = document.activeElement;
      if (command === "copy" && field instanceof HTMLTextAreaElement) {
        copied.push(field.value.slice(field.selectionStart, field.selectionEnd));
      }
      return outcome;
    },
  });
  return copied;
}

afterEach(() => {
  Reflect.deleteProperty(navigator, "clipboard");
  Reflect.deleteProperty(document, "execCommand");
});

describe("copyText", () => {
  it("writes through the clipboard service when it works", async () => {
    const writeText = vi.fn(() => Promise.resolve());
    stubClipboard(writeText);
    const copied = stubCopyCommand(true);
    expect(await copyText("R. das Flores, 10")).toBe(true);
    expect(writeText).toHaveBeenCalledWith("R. das Flores, 10");
    expect(copied).toEqual([]);
  });

  it.each([
    { name: "a refused clipboard", refuse: true, command: true, result: true },
    { name: "no clipboard service", refuse: false, command: true, result: true },
    { name: "a refused copy command", refuse: true, command: false, result: false },
    { name: "a copy command that throws", refuse: true, command: new Error("x"), result: false },
  ])("falls back to a hidden field with $name", async ({ refuse, command, result }) => {
    if (refuse) stubClipboard(() => Promise.reject(new DOMException("denied", "NotAllowedError")));
    const copied = stubCopyCommand(command);
    const focus = vi.spyOn(HTMLTextAreaElement.prototype, "select").mockImplementation(function (
      this: HTMLTextAreaElement,
    ) {
      this.focus();
      this.setSelectionRange(0, this.value.length);
    });
    expect(await copyText("linha 1\nlinha 2")).toBe(result);
    expect(focus).toHaveBeenCalledTimes(1);
    if (command === true) expect(copied).toEqual(["linha 1\nlinha 2"]);
    expect(document.querySelector("textarea")).toBeNull();
  });
});
