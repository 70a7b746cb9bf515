import { countNoun } from "../../dispatch/records/orderText";
import { formatMoney } from "../../orders/money/formatMoney";
import { centsToReais, toCents } from "../../orders/money/parseMoney";
import type { CourierReport, ReportDelivery } from "./reportRecords";

// The figures the report shows on screen and on paper; every sum is made in whole cents.

export const NO_VALUE_IN_TOTAL = "Sem valor no total";

/** A delivery counts when it earned a fee or its fee was never informed. */
export function isCountedDelivery(delivery: Pick<ReportDelivery, "fee" | "feeMissing">): boolean {
  return toCents(delivery.fee) > 0 || delivery.feeMissing;
}

export function countedDeliveries(courier: Pick<CourierReport, "deliveries">): number {
  return courier.deliveries.filter(isCountedDelivery).length;
}

/** "1 entrega", "5 entregas". */
export function countedDeliveriesText(courier: Pick<CourierReport, "deliveries">): string {
  return countNoun(countedDeliveries(courier), "entrega", "entregas");
}

export function dailyRateText(dailyRate: number | null | undefined): string {
  return dailyRate === null || dailyRate === undefined ? "Sem diária" : formatMoney(dailyRate);
}

/** The courier's total lacks something: no daily rate, or the service says it is partial. */
export function hasPartialTotal(courier: Pick<CourierReport, "dailyRate" | "totalIsPartial">) {
  return courier.dailyRate === null || courier.totalIsPartial;
}

export function partialNote(
  couriers: readonly Pick<CourierReport, "dailyRate" | "totalIsPartial">[],
): string | null {
  const count = couriers.filter(hasPartialTotal).length;
  if (count === 0) return null;
  return `Total parcial. ${countNoun(count, "motoboy", "motoboys")} sem diária.`;
}

/** "2 entregas com taxa não informada". */
export function missingFeeText(count: number): string {
  return `${countNoun(count, "entrega", "entregas")} com taxa não informada`;
}

/** The missing-fee text as a note: "2 entregas com taxa não informada, sem valor no total." */
export function missingFeeNote(count: number): string {
  return `${missingFeeText(count)}, ${NO_VALUE_IN_TOTAL.toLowerCase()}.`;
}

export function totalMissingFees(couriers: readonly Pick<CourierReport, "missingFeeCount">[]) {
  return couriers.reduce((sum, courier) => sum + courier.missingFeeCount, 0);
}

/** The sum of the couriers' totals, in reais. */
export function shiftTotal(couriers: readonly Pick<CourierReport, "total">[]): number {
  return centsToReais(couriers.reduce((sum, courier) => sum + toCents(courier.total), 0));
}

export interface FeeGroup {
  feeCents: number;
  count: number;
  subtotalCents: number;
}

/** Deliveries that earned a fee, grouped by the fee in cents, cheapest first. */
export function feeGroups(deliveries: readonly ReportDelivery[]): FeeGroup[] {
  const counts = new Map<number, number>();
  for (const delivery of deliveries) {
    const cents = toCents(delivery.fee);
    if (cents <= 0 || delivery.feeMissing) continue;
    counts.set(cents, (counts.get(cents) ?? 0) + 1);
  }
  return [...counts.entries()]
    .sort(([a], [b]) => a - b)
    .map(([feeCents, count]) => ({ feeCents, count, subtotalCents: feeCents * count }));
}
