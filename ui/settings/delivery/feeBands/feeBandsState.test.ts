import { describe, expect, it } from "vitest";
import { feeBandsReducer, initialFeeBandsState, type FeeBandsAction } from "./feeBandsState";

const saved = [
  { maxKm: 3, price: 5 },
  { maxKm: 6, price: 8 },
];

function run(...actions: FeeBandsAction[]) {
  return actions.reduce(feeBandsReducer, initialFeeBandsState(saved));
}

describe("the fee band card's state", () => {
  it("starts an edit from the saved bands, opens the list and clears the last outcome", () => {
    const state = run(
      { type: "startEdit" },
      { type: "attempt" },
      { type: "saveStarted" },
      { type: "saveSucceeded", bands: saved },
      { type: "startEdit" },
    );
    expect(state.listOpen).toBe(true);
    expect(state.justSaved).toBe(false);
    expect(state.edit).toEqual({
      rows: [
        { key: 2, km: "3", price: "5,00" },
        { key: 3, km: "6", price: "8,00" },
      ],
      attempted: false,
      saveError: null,
    });
  });

  it("gives each new row a key of its own and removes rows by key", () => {
    const state = run(
      { type: "startEdit" },
      { type: "addRow" },
      { type: "removeRow", key: 0 },
      { type: "addRow" },
      { type: "setKm", key: 3, text: "12" },
    );
    expect(state.edit?.rows).toEqual([
      { key: 1, km: "6", price: "8,00" },
      { key: 2, km: "", price: "" },
      { key: 3, km: "12", price: "" },
    ]);
  });

  it("drops the edited rows on cancel", () => {
    const state = run(
      { type: "startEdit" },
      { type: "setPrice", key: 0, text: "9,00" },
      {
        type: "cancelEdit",
      },
    );
    expect(state.edit).toBeNull();
    expect(state.saved).toEqual(saved);
  });

  it("keeps the rows fixed while saving, and the edit open with its message after a failure", () => {
    const state = run(
      { type: "startEdit" },
      { type: "saveStarted" },
      { type: "setKm", key: 0, text: "4" },
      { type: "addRow" },
      { type: "cancelEdit" },
      { type: "saveFailed", message: "Sem conexão." },
    );
    expect(state.saving).toBe(false);
    expect(state.edit?.rows.map((row) => row.km)).toEqual(["3", "6"]);
    expect(state.edit?.saveError).toBe("Sem conexão.");
  });

  it("takes the saved list on success and leaves editing", () => {
    const bands = [{ maxKm: 4, price: 6 }];
    const state = run(
      { type: "startEdit" },
      { type: "saveStarted" },
      { type: "saveSucceeded", bands },
    );
    expect(state).toMatchObject({ saved: bands, edit: null, saving: false, justSaved: true });
  });
});
