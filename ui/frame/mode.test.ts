import { afterEach, describe, expect, it, vi } from "vitest";
import { applyModeToDocument, frameHeightFor } from "./frameHeight";
import { detectMode } from "./mode";
import { openExternalUrl } from "./openExternalUrl";

describe("mode", () => {
  it.each([
    { name: "no bridge", bridge: undefined, mode: "browser" },
    {
      name: "a bridge with invoke",
      bridge: { label: "main", invoke: () => Promise.resolve() },
      mode: "shell",
    },
    { name: "an object without invoke", bridge: { label: "main" }, mode: "browser" },
    { name: "a non-function invoke", bridge: { label: "main", invoke: "x" }, mode: "browser" },
  ])("is $mode with $name", ({ bridge, mode }) => {
    expect(detectMode({ __ZUMBRA__: bridge } as unknown as Window)).toBe(mode);
  });
});

describe("frame height", () => {
  afterEach(() => {
    delete document.documentElement.dataset.mode;
  });

  it.each([
    { mode: "shell" as const, viewport: 900, height: 868 },
    { mode: "browser" as const, viewport: 900, height: 900 },
    { mode: "shell" as const, viewport: 20, height: 0 },
  ])("is $height px for a $viewport px viewport in $mode mode", ({ mode, viewport, height }) => {
    expect(frameHeightFor(mode, viewport)).toBe(height);
  });

  it("marks the document with the mode for the style sheet", () => {
    applyModeToDocument("shell", document.documentElement);
    expect(document.documentElement).toHaveAttribute("data-mode", "shell");
  });
});

describe("openExternalUrl in browser mode", () => {
  it("opens a new tab without opener or referrer", async () => {
    const open = vi.spyOn(window, "open").mockReturnValue(null);
    await openExternalUrl("https://zumbra.app/privacidade");
    expect(open).toHaveBeenCalledWith(
      "https://zumbra.app/privacidade",
      "_blank",
      "noopener,noreferrer",
    );
  });
});
