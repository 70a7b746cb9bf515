import { describe, expect, it } from "vitest";
import {
  canConfirm,
  CLOSED_DAILY_RATE_DIALOG,
  dailyRateDialogReducer as reduce,
  type DailyRateDialogAction,
  type DailyRateDialogState,
} from "./dailyRateDialogState";

const ana = { motoboyId: "a", name: "Ana" };
const bia = { motoboyId: "b", name: "Bia" };
const suggestion = { dailyRate: 55, source: "last" as const };

const run = (...actions: DailyRateDialogAction[]): DailyRateDialogState =>
  actions.reduce(reduce, CLOSED_DAILY_RATE_DIALOG);

describe("dailyRateDialogReducer", () => {
  it("opens in schedule mode loading, then takes the suggestion of the same dialog", () => {
    const opened = run({ type: "openSchedule", courier: ana });
    expect(opened.dialog).toMatchObject({ mode: "schedule", loading: true, text: "", hint: null });
    expect(canConfirm(opened.dialog)).toBe(false);
    const filled = reduce(opened, {
      type: "suggested",
      sequence: opened.sequence,
      motoboyId: "a",
      suggestion,
    });
    expect(filled.dialog).toMatchObject({ loading: false, text: "55,00" });
    expect(canConfirm(filled.dialog)).toBe(true);
  });

  it("never shows a cancelled dialog's suggestion in the next courier's dialog", () => {
    const first = run({ type: "openSchedule", courier: ana });
    const next: DailyRateDialogAction[] = [
      { type: "cancelled" },
      { type: "openSchedule", courier: bia },
    ];
    const second = next.reduce(reduce, first);
    const late = reduce(second, {
      type: "suggested",
      sequence: first.sequence,
      motoboyId: "a",
      suggestion,
    });
    expect(late).toBe(second);
    expect(late.dialog).toMatchObject({ courier: bia, loading: true, text: "" });
  });

  it.each([
    { name: "another courier", sequence: 0, motoboyId: "b" },
    { name: "an older sequence", sequence: -1, motoboyId: "a" },
  ])("drops a suggestion for $name", ({ sequence, motoboyId }) => {
    const opened = run({ type: "openSchedule", courier: ana });
    const answer = reduce(opened, {
      type: "suggested",
      sequence: opened.sequence + sequence,
      motoboyId,
      suggestion,
    });
    expect(answer).toBe(opened);
  });

  it("opens in edit mode ready with the known rate, or empty", () => {
    expect(run({ type: "openEdit", courier: ana, rate: 42.5 }).dialog).toMatchObject({
      mode: "edit",
      loading: false,
      text: "42,50",
      hint: null,
    });
    expect(run({ type: "openEdit", courier: ana, rate: null }).dialog?.text).toBe("");
    expect(run({ type: "openEdit", courier: ana, rate: undefined }).dialog?.text).toBe("");
    const editing = run({ type: "openEdit", courier: ana, rate: 40 });
    expect(
      reduce(editing, {
        type: "suggested",
        sequence: editing.sequence,
        motoboyId: "a",
        suggestion,
      }),
    ).toBe(editing);
  });

  it("shows a refusal until the next key, and a failed save's message", () => {
    const refused = run({ type: "openEdit", courier: ana, rate: null }, { type: "refused" });
    expect(refused.dialog?.error).toBe("Informe a diária (0, se não houver).");
    expect(reduce(refused, { type: "typed", text: "1,00" }).dialog).toMatchObject({
      text: "1,00",
      error: null,
    });
    const saving = reduce(refused, { type: "saveStarted" });
    expect(saving.dialog).toMatchObject({ saving: true, error: null });
    expect(canConfirm(saving.dialog)).toBe(false);
    const failed = reduce(saving, {
      type: "saveFailed",
      sequence: saving.sequence,
      message: "Falhou.",
    });
    expect(failed.dialog).toMatchObject({ saving: false, error: "Falhou." });
    expect(reduce(saving, { type: "saved", sequence: saving.sequence }).dialog).toBeNull();
  });

  it("ignores the end of a save started by a dialog that is gone", () => {
    const saving = run({ type: "openEdit", courier: ana, rate: 1 }, { type: "saveStarted" });
    const reopened = run(
      { type: "openEdit", courier: ana, rate: 1 },
      { type: "saveStarted" },
      { type: "cancelled" },
      { type: "openEdit", courier: bia, rate: 2 },
    );
    expect(reduce(reopened, { type: "saved", sequence: saving.sequence })).toBe(reopened);
    expect(reduce(reopened, { type: "saveFailed", sequence: saving.sequence, message: "x" })).toBe(
      reopened,
    );
  });
});
