import { describe, expect, it } from "vitest";
import { ApiError } from "../../service/ApiError";
import {
  applyShiftRead,
  readCurrentShift,
  SHIFT_LOAD_FAILED_TEXT,
  type ShiftReadMode,
  type ShiftReadResult,
  type ShiftState,
} from "./currentShift";

const held = { id: "s1", openedAt: "2025-03-01T18:00:00Z", closedAt: null, status: "OPEN" };
const sameAgain = { ...held };
const other = { ...held, id: "s2" };
const none: ShiftState = { shift: null, loading: false, loadError: "" };
const withShift: ShiftState = { shift: held, loading: false, loadError: "" };
const failed: ShiftState = { shift: null, loading: false, loadError: "Antes." };

describe("readCurrentShift", () => {
  it.each<[string, () => Promise<unknown>, ShiftReadResult]>([
    ["an open shift", () => Promise.resolve(held), { kind: "open", shift: held }],
    ["404: none open", () => Promise.reject(new ApiError("Nada.", 404)), { kind: "none" }],
    [
      "a failure with the service's message",
      () => Promise.reject(new ApiError("Serviço em manutenção.", 503)),
      { kind: "error", message: "Serviço em manutenção." },
    ],
    [
      "a failure with a blank message",
      () => Promise.reject(new ApiError("  ", 500)),
      { kind: "error", message: SHIFT_LOAD_FAILED_TEXT },
    ],
  ])("%s", async (_case, get, expected) => {
    expect(await readCurrentShift(get)).toEqual(expected);
  });

  it("reads GET /shift/current", async () => {
    const paths: string[] = [];
    await readCurrentShift((path) => {
      paths.push(path);
      return Promise.resolve(held);
    });
    expect(paths).toEqual(["/shift/current"]);
  });
});

describe("applyShiftRead", () => {
  const open = (shift = held): ShiftReadResult => ({ kind: "open", shift });
  const error: ShiftReadResult = { kind: "error", message: "Falhou." };

  it.each<[string, ShiftState, ShiftReadResult, ShiftReadMode, boolean, ShiftState]>([
    ["open from none clears the error", failed, open(), "refresh", false, withShift],
    ["none from a shift returns to pre-open", withShift, { kind: "none" }, "silent", false, none],
    [
      "none while closing keeps the console",
      withShift,
      { kind: "none" },
      "silent",
      true,
      withShift,
    ],
    ["error in silent mode changes nothing", none, error, "silent", false, none],
    ["error with a shift held changes nothing", withShift, error, "refresh", false, withShift],
    [
      "error in refresh mode without a shift shows it",
      none,
      error,
      "refresh",
      false,
      { ...none, loadError: "Falhou." },
    ],
    [
      "another shift replaces the one held",
      withShift,
      open(other),
      "silent",
      false,
      { ...withShift, shift: other },
    ],
  ])("%s", (_case, state, result, mode, closing, expected) => {
    expect(applyShiftRead(state, result, mode, closing)).toEqual(expected);
  });

  it("keeps the held object when the same shift comes back", () => {
    expect(applyShiftRead(withShift, open(sameAgain), "silent").shift).toBe(held);
  });

  it("ends the loading face only with the initial read", () => {
    const loading = { ...none, loading: true };
    expect(applyShiftRead(loading, { kind: "none" }, "initial").loading).toBe(false);
    expect(applyShiftRead(loading, { kind: "none" }, "silent").loading).toBe(true);
    expect(applyShiftRead(loading, error, "initial")).toEqual({
      shift: null,
      loading: false,
      loadError: "Falhou.",
    });
  });
});
