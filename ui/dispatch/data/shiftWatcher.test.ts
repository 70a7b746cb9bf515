import { describe, expect, it, vi } from "vitest";
import { createShiftWatcher } from "./shiftWatcher";

describe("shift watcher", () => {
  it("re-reads silently on shift_changed and on a connection after a disconnection", () => {
    const reread = vi.fn();
    const watcher = createShiftWatcher(reread);
    watcher.connected();
    expect(reread).not.toHaveBeenCalled();
    watcher.shiftChanged();
    watcher.disconnected();
    watcher.connected();
    watcher.connected();
    expect(reread.mock.calls).toEqual([["silent"], ["silent"]]);
  });

  it("while the error screen is up, the very first connection retries in refresh mode", () => {
    const reread = vi.fn();
    const watcher = createShiftWatcher(reread);
    watcher.setErrorScreen(true);
    watcher.connected();
    watcher.shiftChanged();
    expect(reread.mock.calls).toEqual([["refresh"], ["refresh"]]);
  });

  it("goes back to silent reads once the error screen is gone", () => {
    const reread = vi.fn();
    const watcher = createShiftWatcher(reread);
    watcher.setErrorScreen(true);
    watcher.setErrorScreen(false);
    watcher.connected();
    expect(reread.mock.calls).toEqual([["silent"]]);
  });
});
