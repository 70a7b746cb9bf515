import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { connectionState, type ConnectionState } from "./connectionState";
import { useConnectionState } from "./useConnectionState";

describe("connectionState", () => {
  it.each<[boolean, number, boolean, ConnectionState]>([
    [true, 0, true, "connected"],
    [true, 60_000, true, "connected"],
    [false, 0, false, "connecting"],
    [false, 4_999, false, "connecting"],
    [false, 5_000, false, "offline"],
    [false, 1_000, true, "offline"],
  ])("connected=%s after %i ms (connected since open: %s) is %s", (connected, ms, since, state) => {
    expect(connectionState(connected, ms, since)).toBe(state);
  });
});

describe("useConnectionState", () => {
  beforeEach(() => {
    vi.useFakeTimers();
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  it("shows connecting for the first 5 s, then offline", () => {
    const { result } = renderHook(() => useConnectionState(false));
    expect(result.current).toBe("connecting");
    act(() => {
      vi.advanceTimersByTime(4_999);
    });
    expect(result.current).toBe("connecting");
    act(() => {
      vi.advanceTimersByTime(1);
    });
    expect(result.current).toBe("offline");
  });

  it("goes offline at once when a connection made within the grace drops", () => {
    const { result, rerender } = renderHook(({ connected }) => useConnectionState(connected), {
      initialProps: { connected: false },
    });
    act(() => {
      vi.advanceTimersByTime(1_000);
    });
    rerender({ connected: true });
    expect(result.current).toBe("connected");
    rerender({ connected: false });
    expect(result.current).toBe("offline");
    rerender({ connected: true });
    expect(result.current).toBe("connected");
  });

  it("a screen that opens and closes within 5 s never shows offline", () => {
    const seen: ConnectionState[] = [];
    const { unmount } = renderHook(() => {
      const state = useConnectionState(false);
      seen.push(state);
      return state;
    });
    act(() => {
      vi.advanceTimersByTime(4_000);
    });
    unmount();
    act(() => {
      vi.advanceTimersByTime(10_000);
    });
    expect(seen.length).toBeGreaterThan(0);
    expect(new Set(seen)).toEqual(new Set(["connecting"]));
  });
});
