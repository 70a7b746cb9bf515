import { normalizeClosedShiftSummary, normalizeList } from "../../dispatch/records/normalize";
import type { ClosedShiftSummary } from "../../dispatch/records/types";
import { localDate } from "../../dispatch/preopen/lastShift";
import { api } from "../../service/api";
import type { ShiftDailyRate } from "../schedule/shiftDailyRates";

// The requests of the close sequence, one function each.

const shiftPath = (shiftId: string, rest: string) =>
  `/shift/${encodeURIComponent(shiftId)}/${rest}`;

/** A list read whose failure counts as empty: such a list never blocks closing. */
export async function listOrEmpty(path: string): Promise<unknown> {
  try {
    return await api.get(path);
  } catch {
    return [];
  }
}

export const readMissingFees = (shiftId: string) => listOrEmpty(shiftPath(shiftId, "missing-fees"));

export async function readShiftProblems(shiftId: string): Promise<unknown> {
  try {
    return await api.get(shiftPath(shiftId, "delivery-problems"));
  } catch {
    return { problems: [] };
  }
}

export const readDailyRates = (shiftId: string) => api.get(shiftPath(shiftId, "daily-rates"));

export const saveDailyRates = (shiftId: string, rates: ShiftDailyRate[]) =>
  api.patch(shiftPath(shiftId, "daily-rates"), { rates });

export const readPendingCancellations = (shiftId: string) =>
  api.get(shiftPath(shiftId, "pending-cancellations"));

export const sendCancellationDecisions = (
  shiftId: string,
  decisions: { orderId: string; payFee: boolean }[],
) => api.patch(shiftPath(shiftId, "cancellations"), { decisions });

export const closeShiftRequest = (shiftId: string) => api.patch(shiftPath(shiftId, "close"));

/** The shift just closed, looked up among yesterday's and today's closed shifts. */
export async function readClosedShift(shiftId: string, today: Date): Promise<ClosedShiftSummary> {
  const yesterday = new Date(today.getFullYear(), today.getMonth(), today.getDate() - 1);
  const shifts = normalizeList(
    await api.get(`/shift/closed?from=${localDate(yesterday)}&to=${localDate(today)}`),
    normalizeClosedShiftSummary,
    "a lista de turnos fechados",
  );
  const closed = shifts.find((shift) => shift.id === shiftId);
  if (closed === undefined) throw new Error("O turno fechado não foi encontrado.");
  return closed;
}
