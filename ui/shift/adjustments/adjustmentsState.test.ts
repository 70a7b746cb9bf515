import { describe, expect, it } from "vitest";
import {
  adjustmentsReducer as reduce,
  INITIAL_ADJUSTMENTS,
  isBusy,
  type AdjustmentsState,
} from "./adjustmentsState";

describe("adjustmentsReducer", () => {
  it("keeps the shown list when a later load fails", () => {
    const loaded = reduce(INITIAL_ADJUSTMENTS, { type: "loaded", list: [] });
    const failed = reduce(loaded, { type: "loadFailed", message: "Falhou." });
    expect(failed).toMatchObject({ list: [], loadError: "Falhou." });
    expect(reduce(failed, { type: "loaded", list: [] }).loadError).toBeNull();
  });

  it("is busy while adding or deleting", () => {
    const adding = reduce(INITIAL_ADJUSTMENTS, { type: "addStarted" });
    expect(isBusy(adding)).toBe(true);
    expect(isBusy(reduce(adding, { type: "addEnded" }))).toBe(false);
    const deleting = reduce(INITIAL_ADJUSTMENTS, { type: "deleteStarted", id: "a" });
    expect(isBusy(deleting)).toBe(true);
    expect(isBusy(reduce(deleting, { type: "deleteEnded" }))).toBe(false);
  });

  it("clears the form only on success and one row's error when it is deleted again", () => {
    const typed: AdjustmentsState = { ...INITIAL_ADJUSTMENTS, valueText: "2,50", noteText: "vale" };
    const failed = reduce(reduce(typed, { type: "addStarted" }), {
      type: "addFailed",
      message: "Não.",
    });
    expect(failed).toMatchObject({ valueText: "2,50", noteText: "vale", formError: "Não." });
    expect(reduce(typed, { type: "added" })).toMatchObject({ valueText: "", noteText: "" });
    const withErrors = reduce(reduce(typed, { type: "deleteFailed", id: "a", message: "x" }), {
      type: "deleteFailed",
      id: "b",
      message: "y",
    });
    expect(reduce(withErrors, { type: "deleteStarted", id: "a" }).rowErrors).toEqual({ b: "y" });
  });

  it("cuts a long reason as it is typed", () => {
    expect(
      reduce(INITIAL_ADJUSTMENTS, { type: "typedNote", text: "y".repeat(90) }).noteText,
    ).toHaveLength(80);
  });
});
