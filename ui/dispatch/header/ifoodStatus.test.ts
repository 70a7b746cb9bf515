import { describe, expect, it, vi } from "vitest";
import type { IfoodStoreStatus } from "../records/types";
import {
  createIfoodStatusReader,
  ifoodOverall,
  ifoodPillHidden,
  ifoodPillText,
  type IfoodPillState,
} from "./ifoodStatus";

const store = (open: boolean | null, name: string | null = "Loja"): IfoodStoreStatus => ({
  merchantId: `m-${String(open)}-${name ?? ""}`,
  name,
  open,
  message: open === true ? "" : "Fora do horário",
});
const ready = (...stores: IfoodStoreStatus[]): IfoodPillState => ({ kind: "ready", stores });

describe("iFood status pill", () => {
  it.each<[string, IfoodPillState, string, string, boolean]>([
    ["loading", { kind: "loading" }, "unknown", "Status do iFood indisponível", true],
    ["no stores", ready(), "open", "0 de 0 lojas abertas no iFood", true],
    ["one open store", ready(store(true)), "open", "Loja aberta no iFood", false],
    ["one closed store", ready(store(false)), "closed", "Loja fechada no iFood", false],
    [
      "one store of unknown status",
      ready(store(null)),
      "unknown",
      "Status do iFood indisponível",
      false,
    ],
    [
      "open, closed and unknown",
      ready(store(true), store(false), store(null)),
      "closed",
      "1 de 3 lojas abertas no iFood",
      false,
    ],
    [
      "open and unknown",
      ready(store(true), store(null)),
      "unknown",
      "1 de 2 lojas abertas no iFood",
      false,
    ],
    ["unavailable", { kind: "unavailable" }, "unknown", "Status do iFood indisponível", false],
  ])("%s", (_case, state, overall, text, hidden) => {
    expect(ifoodOverall(state)).toBe(overall);
    expect(ifoodPillText(state)).toBe(text);
    expect(ifoodPillHidden(state)).toBe(hidden);
  });
});

describe("iFood status reader", () => {
  function setUp(connected = true) {
    const answers: { resolve: (value: unknown) => void; reject: (error: unknown) => void }[] = [];
    const channel = { connected };
    const onState = vi.fn();
    const reader = createIfoodStatusReader(
      () =>
        new Promise((resolve, reject) => {
          answers.push({ resolve, reject });
        }),
      () => channel.connected,
      onState,
    );
    return { answers, channel, onState, reader };
  }
  const flush = () => new Promise((resolve) => setTimeout(resolve, 0));
  const answer = [{ merchantId: "m1", name: null, open: true, message: "" }];

  it("skips reads while the channel is not connected", () => {
    const { answers, reader } = setUp(false);
    reader.read();
    expect(answers).toHaveLength(0);
  });

  it("uses only the latest read's answer", async () => {
    const { answers, onState, reader } = setUp();
    reader.read();
    reader.read();
    answers[1]?.resolve(answer);
    answers[0]?.reject(new Error("late failure"));
    await flush();
    expect(onState.mock.calls).toEqual([
      [ready({ merchantId: "m1", name: null, open: true, message: "" })],
    ]);
  });

  it("a disconnection drops the read in flight and marks the status unavailable", async () => {
    const { answers, channel, onState, reader } = setUp();
    reader.read();
    channel.connected = false;
    reader.disconnected();
    answers[0]?.resolve(answer);
    await flush();
    expect(onState.mock.calls).toEqual([[{ kind: "unavailable" }]]);
  });

  it("an answer arriving after the channel dropped is not used", async () => {
    const { answers, channel, onState, reader } = setUp();
    reader.read();
    channel.connected = false;
    answers[0]?.resolve(answer);
    await flush();
    expect(onState).not.toHaveBeenCalled();
  });

  it.each([
    [
      "a failed read",
      (a: { reject: (e: unknown) => void }) => {
        a.reject(new Error("x"));
      },
    ],
    [
      "a malformed answer",
      (a: { resolve: (v: unknown) => void }) => {
        a.resolve({ nope: 1 });
      },
    ],
  ])("%s gives unavailable", async (_case, settle) => {
    const { answers, onState, reader } = setUp();
    reader.read();
    const pending = answers[0];
    if (pending !== undefined) settle(pending);
    await flush();
    expect(onState.mock.calls).toEqual([[{ kind: "unavailable" }]]);
  });
});
