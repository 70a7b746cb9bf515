import { describe, expect, it } from "vitest";
import { ApiError } from "../../service/ApiError";
import type { Pause } from "./pause";
import { PAUSE_LOG_MS, PauseSync, type CreatePauseBody } from "./pauseSync";

const T0 = Date.parse("2025-03-10T22:00:00Z");
const minutes = (count: number) => count * 60_000;
const at = (offsetMinutes: number) => new Date(T0 + minutes(offsetMinutes)).toISOString();

function pause(id: string, fromMinutes: number, toMinutes: number, description = "Muitos pedidos") {
  return { id, description, start: at(fromMinutes), end: at(toMinutes) };
}

/** A PauseSync over scripted requests and a clock the test moves. */
function harness(created: Pause = pause("new", 0, 30, "Falta de motoboys")) {
  let now = T0;
  const calls: string[] = [];
  const failEnds = new Map<string, Error>();
  const sync = new PauseSync(
    {
      create: (merchantId: string, body: CreatePauseBody) => {
        calls.push(`POST ${merchantId} ${String(body.durationMinutes)} ${body.note}`);
        return Promise.resolve(created);
      },
      end: (merchantId: string, pauseId: string) => {
        calls.push(`DELETE ${merchantId} ${pauseId}`);
        const failure = failEnds.get(pauseId);
        return failure === undefined ? Promise.resolve() : Promise.reject(failure);
      },
    },
    () => now,
  );
  const shown = (instant = now) =>
    sync.view("m1", instant).pauses?.map((entry) => [entry.pause.id, entry.waiting]) ?? null;
  return {
    sync,
    calls,
    failEnds,
    shown,
    advance: (ms: number) => {
      now += ms;
    },
  };
}

const body = { durationMinutes: 30, note: "Falta de motoboys" };

describe("PauseSync", () => {
  it("has no list before the first read, and a failed read keeps none", () => {
    const { sync, shown } = harness();
    expect(shown()).toBeNull();
    sync.ingestRead("m1", null);
    expect(shown()).toBeNull();
    sync.ingestRead("m1", []);
    expect(shown()).toEqual([]);
  });

  it("replaces only the active pause, keeps the scheduled one, and keeps the new one until iFood lists it", async () => {
    const { sync, calls, shown, advance } = harness();
    sync.ingestRead("m1", [pause("active", -10, 20), pause("later", 60, 90)]);
    const outcome = await sync.create("m1", body);
    expect(calls).toEqual(["POST m1 30 Falta de motoboys", "DELETE m1 active"]);
    expect(outcome).toMatchObject({ status: "created", stillActive: [] });
    expect(outcome.status === "created" && outcome.replaced.map((p) => p.id)).toEqual(["active"]);
    expect(shown()).toEqual([
      ["later", false],
      ["new", true],
    ]);
    expect(sync.view("m1", T0).endPending).toBe(true);

    // iFood has not caught up: the ended pause stays hidden, the new one waits.
    advance(minutes(2));
    sync.ingestRead("m1", [pause("active", -10, 20), pause("later", 60, 90)]);
    expect(shown()).toEqual([
      ["later", false],
      ["new", true],
    ]);

    // Now it has: the marker goes and nothing is pending.
    sync.ingestRead("m1", [pause("later", 60, 90), pause("new", 0, 30)]);
    expect(shown()).toEqual([
      ["later", false],
      ["new", false],
    ]);
    expect(sync.view("m1", T0).endPending).toBe(false);
  });

  it("forgets what it did after ten minutes: an ended pause iFood still returns shows again", async () => {
    const { sync, shown, advance } = harness();
    sync.ingestRead("m1", [pause("p1", -5, 60)]);
    expect(await sync.remove("m1", pause("p1", -5, 60))).toEqual({ status: "removed" });
    expect(shown()).toEqual([]);
    advance(PAUSE_LOG_MS - 1);
    sync.ingestRead("m1", [pause("p1", -5, 60)]);
    expect(shown()).toEqual([]);
    advance(1);
    expect(shown()).toEqual([["p1", false]]);
    expect(sync.view("m1", T0 + PAUSE_LOG_MS).endPending).toBe(false);
  });

  it("shows a created pause not yet read back for ten minutes, then drops it", async () => {
    const { sync, shown, advance } = harness();
    sync.ingestRead("m1", []);
    await sync.create("m1", body);
    advance(PAUSE_LOG_MS - 1);
    sync.ingestRead("m1", []);
    expect(shown()).toEqual([["new", true]]);
    advance(1);
    expect(shown()).toEqual([]);
  });

  it.each([
    ["same reason, end within a second", "Falta de motoboys", 1_000, false],
    ["same reason, end more than a second apart", "Falta de motoboys", 1_001, true],
    ["another reason", "Muitos pedidos", 0, true],
  ])(
    "matches a created pause without id by reason and end: %s",
    async (_case, description, endGap, stillWaiting) => {
      const created = pause("", 0, 30, "Falta de motoboys");
      const { sync, shown } = harness(created);
      sync.ingestRead("m1", []);
      await sync.create("m1", body);
      const read = { id: "ifood-7", description, start: at(0), end: at(30) };
      read.end = new Date(Date.parse(read.end) + endGap).toISOString();
      sync.ingestRead("m1", [read]);
      const expected: [string, boolean][] = [["ifood-7", false]];
      if (stillWaiting) expected.push(["", true]);
      expect(shown()).toEqual(expected);
    },
  );

  it("counts an end answered 404 or IFOOD_NOT_FOUND as done, and returns other failures", async () => {
    const { sync, failEnds, shown } = harness();
    sync.ingestRead("m1", [pause("a", -5, 30), pause("b", -5, 40), pause("c", -5, 50)]);
    failEnds.set("a", new ApiError("Não encontrado.", 404));
    failEnds.set("b", new ApiError("Pausa não existe.", 400, { code: "IFOOD_NOT_FOUND" }));
    const refused = new ApiError("O iFood não respondeu.", 502, { code: "IFOOD_UNAVAILABLE" });
    failEnds.set("c", refused);
    expect(await sync.remove("m1", pause("a", -5, 30))).toEqual({ status: "removed" });
    expect(await sync.remove("m1", pause("b", -5, 40))).toEqual({ status: "removed" });
    expect(await sync.remove("m1", pause("c", -5, 50))).toEqual({
      status: "failed",
      error: refused,
    });
    expect(shown()).toEqual([["c", false]]);
  });

  it("keeps a replaced pause it could not end as still active, and the new one stays", async () => {
    const { sync, failEnds, shown } = harness();
    sync.ingestRead("m1", [pause("old", -5, 25)]);
    const refused = new ApiError("Tente mais tarde.", 503);
    failEnds.set("old", refused);
    const outcome = await sync.create("m1", body);
    expect(outcome).toMatchObject({
      status: "created",
      replaced: [],
      stillActive: [{ pause: { id: "old" }, error: refused }],
    });
    expect(shown()).toEqual([
      ["old", false],
      ["new", true],
    ]);
  });

  it("answers busy to a second create of the same store and to a second end of the same pause", async () => {
    let answerCreate: (pause: Pause) => void = () => undefined;
    let answerEnd: () => void = () => undefined;
    const sync = new PauseSync({
      create: () =>
        new Promise<Pause>((resolve) => {
          answerCreate = resolve;
        }),
      end: () =>
        new Promise<void>((resolve) => {
          answerEnd = resolve;
        }),
    });
    sync.ingestRead("m1", []);
    const first = sync.create("m1", body);
    expect(sync.isCreating("m1")).toBe(true);
    expect(sync.isBusy("m1")).toBe(true);
    expect(sync.isBusy("m2")).toBe(false);
    expect(await sync.create("m1", body)).toEqual({ status: "busy" });
    answerCreate(pause("new", 0, 30));
    await first;
    expect(sync.isBusy("m1")).toBe(false);

    const ending = sync.remove("m1", pause("p1", -5, 30));
    expect(sync.isRemoving("m1", "p1")).toBe(true);
    expect(await sync.remove("m1", pause("p1", -5, 30))).toEqual({ status: "busy" });
    answerEnd();
    await ending;
    expect(sync.isRemoving("m1", "p1")).toBe(false);
  });

  it("tells its subscribers of every change", async () => {
    const { sync } = harness();
    let told = 0;
    sync.subscribe(() => {
      told += 1;
    });
    const before = sync.getVersion();
    sync.ingestRead("m1", []);
    expect(told).toBe(1);
    await sync.create("m1", body);
    expect(told).toBeGreaterThan(1);
    expect(sync.getVersion()).toBe(before + told);
  });
});
