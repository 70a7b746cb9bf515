import { isRecord } from "../../service/responseBody";
import { normalizeClosedShiftSummary, normalizeList } from "../records/normalize";
import { countNoun } from "../records/orderText";
import type { ClosedShiftSummary } from "../records/types";
import type { ShiftReport } from "../../shift/report/reportRecords";

/** Days looked back for the last closed shift: a week first, then about two months. */
export const LAST_SHIFT_WINDOWS = [7, 62] as const;
export const LONGEST_WINDOW_DAYS = 62;

export interface LastShiftFacts {
  shift: ClosedShiftSummary;
  /** The shift's final report, opened by "Relatório do turno". */
  report: ShiftReport;
  feeTotalCents: number;
  missingFees: number;
  deliveries: number;
}

function pad(value: number): string {
  return String(value).padStart(2, "0");
}

/** A local calendar date as YYYY-MM-DD. */
export function localDate(date: Date): string {
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}

/** The query of a window of `days` days ending today (both ends included). */
export function closedShiftsPath(today: Date, days: number): string {
  const from = new Date(today.getFullYear(), today.getMonth(), today.getDate() - (days - 1));
  return `/shift/closed?from=${localDate(from)}&to=${localDate(today)}`;
}

/** The most recent closed shift within 62 days, or null when there is none. */
export async function findLastClosedShift(
  get: (path: string) => Promise<unknown>,
  today: Date,
): Promise<ClosedShiftSummary | null> {
  for (const days of LAST_SHIFT_WINDOWS) {
    const shifts = normalizeList(
      await get(closedShiftsPath(today, days)),
      normalizeClosedShiftSummary,
      "a lista de turnos fechados",
    );
    const [latest] = shifts;
    if (latest !== undefined) return latest;
  }
  return null;
}

function cents(value: unknown): number {
  const number = typeof value === "number" ? value : Number(value);
  return Number.isFinite(number) ? Math.round(number * 100) : 0;
}

/** Totals of a shift report (one entry per courier), each amount rounded to cents first. */
export function summarizeReport(report: unknown): Omit<LastShiftFacts, "shift" | "report"> {
  const couriers = Array.isArray(report) ? report.filter(isRecord) : [];
  let feeTotalCents = 0;
  let missingFees = 0;
  let deliveries = 0;
  for (const courier of couriers) {
    feeTotalCents += cents(courier.deliveryTotal);
    const missing = Number(courier.missingFeeCount);
    missingFees += Number.isFinite(missing) ? missing : 0;
    const lines = Array.isArray(courier.deliveries) ? courier.deliveries.filter(isRecord) : [];
    deliveries += lines.filter((line) => cents(line.fee) > 0 || line.feeMissing === true).length;
  }
  return { feeTotalCents, missingFees, deliveries };
}

export function missingFeesWarning(count: number): string {
  return `${countNoun(count, "entrega", "entregas")} com taxa não informada, ${"Sem valor no total".toLowerCase()}.`;
}

export function noClosedShiftText(): string {
  return `Nenhum turno fechado nos últimos ${LONGEST_WINDOW_DAYS} dias.`;
}

/** Active couriers and, when there are any, inactive ones: "3 ativos · 1 inativo". */
export function courierCountText(couriers: readonly { active: boolean }[]): {
  active: string;
  inactive: string | null;
  noneActive: boolean;
} {
  const active = couriers.filter((courier) => courier.active).length;
  const inactive = couriers.length - active;
  return {
    active: countNoun(active, "ativo", "ativos"),
    inactive: inactive > 0 ? countNoun(inactive, "inativo", "inativos") : null,
    noneActive: active === 0,
  };
}
