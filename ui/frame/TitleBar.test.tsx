import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeAll, describe, expect, it } from "vitest";
import { ResizeEdges, RESIZE_DIRECTIONS } from "./ResizeEdges";
import { TitleBar } from "./TitleBar";

const calls: { command: string; args?: object }[] = [];
const listeners = new Map<string, (payload: unknown) => void>();
let maximized = false;

beforeAll(() => {
  window.__ZUMBRA__ = Object.assign(
    {
      label: "main",
      invoke: (command: string, args?: object) => {
        calls.push({ command, args });
        return Promise.resolve(command === "windowIsMaximized" ? maximized : null);
      },
    },
    {
      listen: (event: string, callback: (payload: unknown) => void) => {
        listeners.set(event, callback);
        return Promise.resolve(() => listeners.delete(event));
      },
    },
  );
});

afterEach(() => {
  cleanup();
  calls.length = 0;
  maximized = false;
});

describe("TitleBar", () => {
  it.each([
    { button: "Minimizar", command: "windowMinimize" },
    { button: "Maximizar", command: "windowToggleMaximize" },
    { button: "Fechar", command: "windowClose" },
  ])("$button asks the shell for $command", async ({ button, command }) => {
    render(<TitleBar />);
    await act(async () => {});
    fireEvent.click(screen.getByRole("button", { name: button }));
    expect(calls.at(-1)).toEqual({ command, args: undefined });
  });

  it("shows the restore icon while maximised, re-reading after every resize", async () => {
    render(<TitleBar versionSlot={<span>v0.2.45</span>} />);
    await act(async () => {});
    expect(screen.getByRole("button", { name: "Maximizar" })).toBeTruthy();
    maximized = true;
    act(() => {
      listeners.get("resized")?.({ width: 1, height: 1 });
    });
    await act(async () => {});
    expect(screen.getByRole("button", { name: "Restaurar" })).toBeTruthy();
    expect(screen.getByText("v0.2.45").closest("[data-zumbra-drag-region]")).not.toBeNull();
    expect(screen.getByText("Zumbra").closest("[data-zumbra-drag-region='deep']")).not.toBeNull();
  });

  it("stops listening when it goes away", async () => {
    const { unmount } = render(<TitleBar />);
    await act(async () => {});
    expect([...listeners.keys()].sort()).toEqual(["moved", "resized"]);
    unmount();
    expect(listeners.size).toBe(0);
  });
});

describe("ResizeEdges", () => {
  it("starts a native resize in each zone's direction on a primary press only", () => {
    const { container } = render(<ResizeEdges />);
    for (const direction of RESIZE_DIRECTIONS) {
      const zone = container.querySelector(`[data-direction="${direction}"]`);
      if (!zone) throw new Error(direction);
      fireEvent.mouseDown(zone, { button: 2 });
      fireEvent.mouseDown(zone, { button: 0 });
    }
    expect(calls).toEqual(
      RESIZE_DIRECTIONS.map((direction) => ({ command: "windowStartResize", args: { direction } })),
    );
  });
});
