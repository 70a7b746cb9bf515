import { describe, expect, it } from "vitest";
import { IDLE, closeReducer, isBusy, type CloseEvent, type CloseState } from "./closeMachine";

const rate = (dailyRate: number | null) => ({
  motoboyId: "m1",
  name: "Ana",
  dailyRate,
  storeDefaultDailyRate: null,
});
const cancellation = {
  orderId: "o1",
  displayId: "7",
  streetName: "",
  streetNumber: "",
  neighborhood: "",
  motoboyName: "Ana",
  fee: 5,
  feeMissing: false,
  feeInheritedBy: null,
  payFee: null,
};

function play(events: CloseEvent[], from: CloseState = IDLE): CloseState {
  return events.reduce(closeReducer, from);
}

describe("the close sequence's phases", () => {
  it.each<[string, CloseEvent[], string, boolean]>([
    ["a refusal or a cancel", [{ type: "start" }, { type: "stop" }], "idle", false],
    ["confirmed", [{ type: "start" }, { type: "confirmed" }], "readingRates", true],
    [
      "a rate is null",
      [{ type: "start" }, { type: "confirmed" }, { type: "ratesRead", rows: [rate(null)] }],
      "ratesDialog",
      false,
    ],
    [
      "no rate is null",
      [{ type: "start" }, { type: "confirmed" }, { type: "ratesRead", rows: [rate(0)] }],
      "zeroRateQuestion",
      false,
    ],
    [
      "rates saved",
      [
        { type: "start" },
        { type: "confirmed" },
        { type: "ratesRead", rows: [rate(null)] },
        { type: "ratesSaving" },
        { type: "ratesSaved" },
      ],
      "zeroRateQuestion",
      false,
    ],
    [
      "undecided cancellations",
      [
        { type: "start" },
        { type: "confirmed" },
        { type: "ratesRead", rows: [] },
        { type: "zeroRatesAccepted" },
        { type: "cancellationsRead", undecided: [cancellation] },
      ],
      "decisionsDialog",
      false,
    ],
    [
      "decisions sent",
      [
        { type: "start" },
        { type: "confirmed" },
        { type: "ratesRead", rows: [] },
        { type: "zeroRatesAccepted" },
        { type: "cancellationsRead", undecided: [cancellation] },
        { type: "decisionsSending" },
        { type: "decisionsSent" },
      ],
      "closing",
      true,
    ],
    [
      "none undecided",
      [
        { type: "start" },
        { type: "confirmed" },
        { type: "ratesRead", rows: [] },
        { type: "zeroRatesAccepted" },
        { type: "cancellationsRead", undecided: [] },
      ],
      "closing",
      true,
    ],
  ])("%s", (_name, events, phase, busy) => {
    const state = play(events);
    expect(state.phase.kind).toBe(phase);
    expect(isBusy(state.phase)).toBe(busy);
  });

  it("ends in the report, and in no shift once the report is closed", () => {
    const closing = play([
      { type: "start" },
      { type: "confirmed" },
      { type: "ratesRead", rows: [] },
      { type: "zeroRatesAccepted" },
      { type: "cancellationsRead", undecided: [] },
    ]);
    const report = closeReducer(closing, { type: "closed", shiftId: "s1", report: [] });
    expect(report.phase).toEqual({ kind: "report", shiftId: "s1", report: [] });
    expect(closeReducer(report, { type: "stop" })).toBe(report);
    expect(closeReducer(report, { type: "reportClosed" }).phase.kind).toBe("closed");
  });

  it("a failure while busy goes back to idle with the error; in the rates dialog it stays there", () => {
    const reading = play([{ type: "start" }, { type: "confirmed" }]);
    expect(closeReducer(reading, { type: "failed", error: "Falhou." })).toEqual({
      phase: { kind: "idle" },
      error: "Falhou.",
    });
    const saving = play(
      [{ type: "ratesRead", rows: [rate(null)] }, { type: "ratesSaving" }],
      reading,
    );
    const failed = closeReducer(saving, { type: "failed", error: "Sem diárias." });
    expect(failed.phase).toMatchObject({ kind: "ratesDialog", saving: false });
    expect(failed.error).toBe("Sem diárias.");
    expect(closeReducer(failed, { type: "stop" })).toEqual(IDLE);
  });

  it("a second press while a sequence runs changes nothing", () => {
    const reading = play([{ type: "start" }, { type: "confirmed" }]);
    expect(closeReducer(reading, { type: "start" })).toBe(reading);
  });
});
