import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { printWithTitle, TITLE_RESTORE_MS, type PrintHost } from "./printWithTitle";

function fakeHost(print: () => void = () => undefined) {
  const listeners = new Set<() => void>();
  const host: PrintHost & { titles: string[] } = {
    titles: [],
    document: { title: "Zumbra" },
    print: vi.fn(() => {
      host.titles.push(host.document.title);
      print();
    }),
    addEventListener: (_type, listener) => listeners.add(listener),
    removeEventListener: (_type, listener) => listeners.delete(listener),
  };
  const afterPrint = () => {
    for (const listener of [...listeners]) listener();
  };
  return { host, afterPrint, listeners };
}

beforeEach(() => {
  vi.useFakeTimers();
});

afterEach(() => {
  vi.useRealTimers();
});

describe("printing under the file name", () => {
  it("prints with the file name as title and gives the title back when printing ends", () => {
    const { host, afterPrint, listeners } = fakeHost();
    printWithTitle("Relatorio Loja 2025-01-31 Todos", host);
    expect(host.titles).toEqual(["Relatorio Loja 2025-01-31 Todos"]);
    expect(host.document.title).toBe("Relatorio Loja 2025-01-31 Todos");
    afterPrint();
    expect(host.document.title).toBe("Zumbra");
    expect(listeners.size).toBe(0);
    expect(vi.getTimerCount()).toBe(0);
  });

  it("gives the title back after 30 s when the platform never says printing ended", () => {
    const { host, afterPrint } = fakeHost();
    printWithTitle("Relatorio", host);
    vi.advanceTimersByTime(TITLE_RESTORE_MS - 1);
    expect(host.document.title).toBe("Relatorio");
    vi.advanceTimersByTime(1);
    expect(host.document.title).toBe("Zumbra");
    // Only once: a late end of printing changes nothing the page set since.
    host.document.title = "Outra tela";
    afterPrint();
    expect(host.document.title).toBe("Outra tela");
  });

  it("gives the title back at once and reports the failure when printing cannot start", () => {
    const failure = new Error("print blocked");
    const { host, listeners } = fakeHost(() => {
      throw failure;
    });
    const report = vi.fn();
    printWithTitle("Relatorio", host, report);
    expect(host.document.title).toBe("Zumbra");
    expect(report).toHaveBeenCalledWith(failure);
    expect(listeners.size).toBe(0);
    expect(vi.getTimerCount()).toBe(0);
  });

  it("remembers the page's own title when a second print starts before the first ended", () => {
    const { host, afterPrint } = fakeHost();
    printWithTitle("Relatorio Todos", host);
    printWithTitle("Relatorio Ana", host);
    expect(host.titles).toEqual(["Relatorio Todos", "Relatorio Ana"]);
    afterPrint();
    expect(host.document.title).toBe("Zumbra");
  });
});
