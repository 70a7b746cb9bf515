import { describe, expect, it, vi } from "vitest";
import { deferred } from "../test/http";
import { ActionRegistry } from "./ActionRegistry";

function registryAt(start: number) {
  let now = start;
  const registry = new ActionRegistry(() => now);
  return {
    registry,
    setNow: (value: number) => {
      now = value;
    },
  };
}

describe("ActionRegistry", () => {
  it("answers busy to a second run of the same key and runs the action once", async () => {
    const registry = new ActionRegistry();
    const gate = deferred<string>();
    const action = vi.fn(() => gate.promise);

    const first = registry.run("order-1", "confirm", action);
    const second = await registry.run("order-1", "dispatch", action);

    expect(second).toEqual({ status: "busy" });
    expect(registry.isRunning("order-1")).toBe(true);
    expect(registry.runningWhat("order-1")).toBe("confirm");
    expect(registry.anyRunning()).toBe(true);
    gate.resolve("feito");
    await expect(first).resolves.toEqual({ status: "ok", value: "feito" });
    expect(action).toHaveBeenCalledTimes(1);
    expect(registry.isRunning("order-1")).toBe(false);
    expect(registry.runningWhat("order-1")).toBeUndefined();
    expect(registry.anyRunning()).toBe(false);
  });

  it("runs different keys side by side", async () => {
    const registry = new ActionRegistry();
    const gate = deferred<number>();
    const first = registry.run("a", "x", () => gate.promise);
    await expect(registry.run("b", "x", () => Promise.resolve(2))).resolves.toEqual({
      status: "ok",
      value: 2,
    });
    gate.resolve(1);
    await first;
  });

  it("reports a failure, frees the key and leaves no done mark", async () => {
    const { registry } = registryAt(1_000);
    const error = new Error("falhou");
    await expect(registry.run("k", "w", () => Promise.reject(error))).resolves.toEqual({
      status: "failed",
      error,
    });
    expect(registry.isRunning("k")).toBe(false);
    expect(registry.doneAt("k", "w", false)).toBeUndefined();
  });

  it("bumps the version and tells subscribers on start and on end", async () => {
    const registry = new ActionRegistry();
    const listener = vi.fn();
    const unsubscribe = registry.subscribe(listener);
    await registry.run("k", "w", () => Promise.resolve());
    expect(registry.version).toBe(2);
    expect(listener).toHaveBeenCalledTimes(2);
    unsubscribe();
    registry.refresh();
    expect(registry.version).toBe(3);
    expect(listener).toHaveBeenCalledTimes(2);
  });

  it.each([
    { name: "just after success", at: 10_000, suppress: false, done: 10_000 },
    { name: "59,999 ms later", at: 69_999, suppress: false, done: 10_000 },
    { name: "60,000 ms later", at: 70_000, suppress: false, done: undefined },
    { name: "when suppressed", at: 10_000, suppress: true, done: undefined },
  ])("shows the done mark $name", async ({ at, suppress, done }) => {
    const { registry } = registryAt(10_000);
    await registry.run("order-7", "ready", () => Promise.resolve());
    expect(registry.doneAt("order-7", "ready", suppress, at)).toBe(done);
    expect(registry.doneAt("order-7", "other", false, at)).toBeUndefined();
  });

  it("keeps done marks apart for keys and kinds that join alike", async () => {
    const { registry } = registryAt(0);
    await registry.run("a", "bc", () => Promise.resolve());
    expect(registry.doneAt("ab", "c", false)).toBeUndefined();
  });

  it("gives the earliest expiry of the still-fresh marks", async () => {
    const { registry, setNow } = registryAt(1_000);
    expect(registry.nextExpiry()).toBeUndefined();
    await registry.run("a", "x", () => Promise.resolve());
    setNow(5_000);
    registry.markSent("b", "x");
    expect(registry.nextExpiry()).toBe(61_000);
    expect(registry.nextExpiry(61_000)).toBe(65_000);
    expect(registry.nextExpiry(65_000)).toBeUndefined();
  });

  it("marks an action sent without running it", () => {
    const { registry } = registryAt(3_000);
    const listener = vi.fn();
    registry.subscribe(listener);
    registry.markSent("order-2", "confirm");
    expect(registry.doneAt("order-2", "confirm", false)).toBe(3_000);
    expect(registry.isRunning("order-2")).toBe(false);
    expect(listener).toHaveBeenCalledTimes(1);
  });
});
