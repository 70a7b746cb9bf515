import { describe, expect, it } from "vitest";
import { ApiError } from "../../service/ApiError";
import {
  ALLOW_RETURN_FALLBACK,
  allowReturnErrorText,
  allowReturnReducer,
  IDLE_ROW,
  rowOf,
  showsReturnAllowed,
  type AllowReturnEvent,
  type AllowReturnRows,
} from "./allowReturnState";
import { makeProblem } from "./problemFixture";

const run = (events: AllowReturnEvent[], from: AllowReturnRows = {}) =>
  events.reduce(allowReturnReducer, from);

describe("allowReturnReducer", () => {
  it.each<{ case: string; events: AllowReturnEvent[]; row: typeof IDLE_ROW }>([
    { case: "untouched", events: [], row: IDLE_ROW },
    {
      case: "sending",
      events: [{ type: "sent", problemId: "p1" }],
      row: { sending: true, allowed: false, error: "" },
    },
    {
      case: "allowed",
      events: [
        { type: "sent", problemId: "p1" },
        { type: "succeeded", problemId: "p1" },
      ],
      row: { sending: false, allowed: true, error: "" },
    },
    {
      case: "failed: the button stays, with the error",
      events: [
        { type: "sent", problemId: "p1" },
        { type: "failed", problemId: "p1", error: "O motoboy já voltou com este pedido." },
      ],
      row: { sending: false, allowed: false, error: "O motoboy já voltou com este pedido." },
    },
    {
      case: "retried after a failure: the error is cleared",
      events: [
        { type: "sent", problemId: "p1" },
        { type: "failed", problemId: "p1", error: ALLOW_RETURN_FALLBACK },
        { type: "sent", problemId: "p1" },
      ],
      row: { sending: true, allowed: false, error: "" },
    },
  ])("$case", ({ events, row }) => {
    expect(rowOf(run(events), "p1")).toEqual(row);
  });

  it("ignores a press while the row's request runs and leaves other rows alone", () => {
    const sending = run([{ type: "sent", problemId: "p1" }]);
    expect(allowReturnReducer(sending, { type: "sent", problemId: "p1" })).toBe(sending);
    const both = run([{ type: "failed", problemId: "p2", error: "x" }], sending);
    expect(rowOf(both, "p1").sending).toBe(true);
    expect(rowOf(both, "p2")).toEqual({ sending: false, allowed: false, error: "x" });
  });
});

describe("allowReturnErrorText", () => {
  it.each([
    {
      case: "the service's message",
      error: new ApiError("O motoboy já voltou com este pedido.", 409, { code: "PROBLEM_CLOSED" }),
      text: "O motoboy já voltou com este pedido.",
    },
    {
      case: "no answer",
      error: new ApiError("Sem resposta do servidor. Tente novamente.", 0, { timedOut: true }),
      text: ALLOW_RETURN_FALLBACK,
    },
    {
      case: "the client's generic sentence (the service sent none)",
      error: new ApiError("Não foi possível concluir a ação. Tente novamente.", 500),
      text: ALLOW_RETURN_FALLBACK,
    },
    { case: "a blank message", error: new ApiError("  ", 500), text: ALLOW_RETURN_FALLBACK },
    { case: "not an API failure", error: "boom", text: ALLOW_RETURN_FALLBACK },
  ])("$case", ({ error, text }) => {
    expect(allowReturnErrorText(error)).toBe(text);
  });
});

describe("showsReturnAllowed", () => {
  const reported = makeProblem({ id: "p1", reportedAt: "2026-03-10T20:00:00.000Z" });
  const nineMinutesOn = Date.parse("2026-03-10T20:09:00.000Z");
  it.each([
    { case: "9 min in, nothing sent", row: IDLE_ROW, now: nineMinutesOn, shown: false },
    { case: "one tick past 10 min", row: IDLE_ROW, now: nineMinutesOn + 60_000, shown: true },
    {
      case: "allowed by this page before the time",
      row: { ...IDLE_ROW, allowed: true },
      now: nineMinutesOn,
      shown: true,
    },
    {
      case: "a failed request before the time",
      row: { ...IDLE_ROW, error: ALLOW_RETURN_FALLBACK },
      now: nineMinutesOn,
      shown: false,
    },
  ])("$case → $shown", ({ row, now, shown }) => {
    expect(showsReturnAllowed(row, reported, now)).toBe(shown);
  });
});
