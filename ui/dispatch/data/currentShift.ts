import { isRecord } from "../../service/responseBody";
import { normalizeShift } from "../records/normalize";
import type { Shift } from "../records/types";

/** `initial` at page start, `refresh` from buttons and the error screen, `silent` from events. */
export type ShiftReadMode = "initial" | "refresh" | "silent";

export type ShiftReadResult =
  { kind: "open"; shift: Shift } | { kind: "none" } | { kind: "error"; message: string };

export interface ShiftState {
  shift: Shift | null;
  /** True only during the first read of the page. */
  loading: boolean;
  loadError: string;
}

export const SHIFT_LOAD_FAILED_TEXT = "Não foi possível carregar o turno.";

export const INITIAL_SHIFT_STATE: ShiftState = { shift: null, loading: true, loadError: "" };

function failureMessage(error: unknown): string {
  if (isRecord(error) || error instanceof Error) {
    const message = (error as { message?: unknown }).message;
    if (typeof message === "string" && message.trim() !== "") return message;
  }
  return SHIFT_LOAD_FAILED_TEXT;
}

/** GET /shift/current as one of three outcomes; 404 means no shift is open. */
export async function readCurrentShift(
  get: (path: string) => Promise<unknown>,
): Promise<ShiftReadResult> {
  try {
    return { kind: "open", shift: normalizeShift(await get("/shift/current")) };
  } catch (error) {
    if (isRecord(error) || error instanceof Error) {
      if ((error as { status?: unknown }).status === 404) return { kind: "none" };
    }
    return { kind: "error", message: failureMessage(error) };
  }
}

/**
 * The page's shift after a read. While this device is closing the shift, "none" leaves the
 * console in place under its report; a failure never removes a shift already held.
 */
export function applyShiftRead(
  state: ShiftState,
  result: ShiftReadResult,
  mode: ShiftReadMode,
  closing = false,
): ShiftState {
  const settled = { ...state, loading: mode === "initial" ? false : state.loading };
  switch (result.kind) {
    case "open": {
      const same = state.shift !== null && state.shift.id === result.shift.id;
      return { ...settled, shift: same ? state.shift : result.shift, loadError: "" };
    }
    case "none":
      return closing ? settled : { ...settled, shift: null, loadError: "" };
    case "error":
      if (mode === "silent" || state.shift !== null) return settled;
      return { ...settled, shift: null, loadError: result.message };
  }
}
