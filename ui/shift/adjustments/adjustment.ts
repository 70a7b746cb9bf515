// A courier's adjustments of the shift: tips, extra services and advances, each with its reason.
import { toFiniteNumber } from "../../dispatch/records/readFields";
import { isRecord } from "../../service/responseBody";

export interface Adjustment {
  id: string;
  motoboyId: string;
  /** Reais: positive adds to the courier's pay, negative subtracts. */
  amount: number;
  note: string;
  createdAt: string;
  /** Who entered it; absent for adjustments entered before authors were kept. */
  createdByName: string | null;
}

function adjustmentOf(raw: unknown): Adjustment | null {
  if (!isRecord(raw)) return null;
  const { id, motoboyId, note, createdAt, createdByName } = raw;
  const amount = toFiniteNumber(raw.amount);
  if (typeof id !== "string" || id === "" || typeof motoboyId !== "string" || amount === null) {
    return null;
  }
  return {
    id,
    motoboyId,
    amount,
    note: typeof note === "string" ? note : "",
    createdAt: typeof createdAt === "string" ? createdAt : "",
    createdByName:
      typeof createdByName === "string" && createdByName.trim() !== "" ? createdByName : null,
  };
}

/** The courier's entries of GET /shift/{shiftId}/adjustments, in the order received. */
export function courierAdjustments(raw: unknown, motoboyId: string): Adjustment[] {
  if (!Array.isArray(raw)) return [];
  return raw
    .map(adjustmentOf)
    .filter(
      (adjustment): adjustment is Adjustment =>
        adjustment !== null && adjustment.motoboyId === motoboyId,
    );
}
