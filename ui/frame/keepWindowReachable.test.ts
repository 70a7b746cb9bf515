import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { keepWindowReachable, reachablePosition, unionBox } from "./keepWindowReachable";
import type { MonitorRecord } from "./windowBridge";

const monitor = (x: number, y: number, width: number, height: number): MonitorRecord => ({
  name: "",
  scaleFactor: 1,
  position: { x, y },
  size: { width, height },
});
const single = [monitor(0, 0, 1920, 1080)];
const sideBySide = [monitor(0, 0, 1920, 1080), monitor(1920, -200, 2560, 1440)];

describe("reachablePosition", () => {
  it.each([
    { name: "inside", at: { x: 100, y: 100 }, width: 800, scale: 1, monitors: single, to: null },
    {
      name: "only the bottom-right corner left on screen",
      at: { x: -790, y: -500 },
      width: 800,
      scale: 1,
      monitors: single,
      to: { x: -680, y: -24 },
    },
    {
      name: "title bar overhang scales",
      at: { x: 10, y: -300 },
      width: 800,
      scale: 2,
      monitors: single,
      to: { x: 10, y: -48 },
    },
    {
      name: "off the right and bottom",
      at: { x: 1900, y: 1070 },
      width: 800,
      scale: 1,
      monitors: single,
      to: { x: 1800, y: 960 },
    },
    {
      name: "across two monitors uses the union",
      at: { x: 3000, y: -150 },
      width: 1000,
      scale: 1,
      monitors: sideBySide,
      to: null,
    },
    {
      name: "above the taller monitor's top",
      at: { x: 3000, y: -400 },
      width: 1000,
      scale: 1,
      monitors: sideBySide,
      to: { x: 3000, y: -224 },
    },
    { name: "no monitors", at: { x: -5000, y: 0 }, width: 800, scale: 1, monitors: [], to: null },
  ])("$name", ({ at, width, scale, monitors, to }) => {
    expect(reachablePosition(at, width, scale, monitors)).toEqual(to);
  });

  it("builds the union box of all monitors", () => {
    expect(unionBox(sideBySide)).toEqual({ left: 0, top: -200, right: 4480, bottom: 1240 });
  });
});

describe("keepWindowReachable", () => {
  type Answers = Record<string, unknown>;
  let moved: ((payload: unknown) => void) | null;
  let calls: { command: string; args?: object }[];
  let unlistened: number;

  function shell(answers: Answers) {
    return {
      label: "main",
      invoke: (command: string, args?: object) => {
        calls.push({ command, args });
        return Promise.resolve(answers[command] ?? null);
      },
      listen: (_event: string, callback: (payload: unknown) => void) => {
        moved = callback;
        return Promise.resolve(() => {
          unlistened += 1;
        });
      },
    };
  }
  const offScreen: Answers = {
    windowIsMaximized: false,
    windowIsMinimized: false,
    listMonitors: single,
    windowOuterPosition: { x: -790, y: 10 },
    windowOuterSize: { width: 800, height: 600 },
    windowScaleFactor: 1,
  };

  beforeEach(() => {
    vi.useFakeTimers();
    moved = null;
    calls = [];
    unlistened = 0;
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  async function settle(ms: number) {
    await vi.advanceTimersByTimeAsync(ms);
  }

  it("moves the window back 500 ms after the last move", async () => {
    const stop = keepWindowReachable(shell(offScreen));
    await settle(0);
    moved?.({ x: -790, y: 10 });
    await settle(400);
    moved?.({ x: -790, y: 10 });
    await settle(499);
    expect(calls).toEqual([]);
    await settle(1);
    expect(calls.at(-1)).toEqual({ command: "windowSetPosition", args: { x: -680, y: 10 } });
    stop();
    expect(unlistened).toBe(1);
  });

  it.each([
    { name: "maximised", answers: { ...offScreen, windowIsMaximized: true } },
    { name: "minimised", answers: { ...offScreen, windowIsMinimized: true } },
    { name: "no monitors", answers: { ...offScreen, listMonitors: [] } },
    { name: "already reachable", answers: { ...offScreen, windowOuterPosition: { x: 5, y: 5 } } },
  ])("leaves the window alone when $name", async ({ answers }) => {
    keepWindowReachable(shell(answers));
    await settle(0);
    moved?.({});
    await settle(500);
    expect(calls.length).toBeGreaterThan(0);
    expect(calls.map((c) => c.command)).not.toContain("windowSetPosition");
  });

  it("stops the pending timer when stopped", async () => {
    const stop = keepWindowReachable(shell(offScreen));
    await settle(0);
    moved?.({});
    stop();
    await settle(1000);
    expect(calls).toEqual([]);
  });
});
