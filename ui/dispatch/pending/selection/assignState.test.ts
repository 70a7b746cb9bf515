import { describe, expect, it } from "vitest";
import { assignReducer, INITIAL_ASSIGN_STATE, type AssignState } from "./assignState";

const pending = [
  { id: "a", groupId: null, status: "PENDING" as const },
  { id: "b", groupId: null, status: "PENDING" as const },
];

describe("assignReducer", () => {
  it("opens the picker only with a selection and closes it when the selection empties", () => {
    let state: AssignState = assignReducer(INITIAL_ASSIGN_STATE, { type: "togglePicker" });
    expect(state.pickerOpen).toBe(false);
    state = assignReducer(state, { type: "toggle", orderId: "a", pending });
    state = assignReducer(state, { type: "togglePicker" });
    expect(state).toEqual({ selection: ["a"], pickerOpen: true });
    state = assignReducer(state, { type: "toggle", orderId: "b", pending });
    expect(state).toEqual({ selection: ["a", "b"], pickerOpen: true });
    state = assignReducer(state, { type: "clean", pending: [] });
    expect(state).toEqual({ selection: [], pickerOpen: false });
  });

  it("keeps the same state when cleaning changes nothing", () => {
    const state = { selection: ["a"], pickerOpen: true };
    expect(assignReducer(state, { type: "clean", pending })).toBe(state);
  });

  it.each([
    { action: { type: "clear" as const }, result: INITIAL_ASSIGN_STATE },
    { action: { type: "closePicker" as const }, result: { selection: ["a"], pickerOpen: false } },
  ])("$action.type", ({ action, result }) => {
    expect(assignReducer({ selection: ["a"], pickerOpen: true }, action)).toEqual(result);
  });
});
