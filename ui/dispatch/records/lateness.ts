import type { Order } from "./types";

export type LatenessLevel = "ok" | "near" | "late";

export interface Lateness {
  level: LatenessLevel;
  /** "Atrasado", or the minutes left rounded up ("13 min"). */
  label: string;
  /** Elapsed share of the promised time, 0…1. */
  ratio: number;
  late: boolean;
  /** Filled width of the card's bottom bar, 0…100. */
  barPercent: number;
}

const MINUTE_MS = 60_000;

function instant(text: string | null): number | null {
  if (text === null) return null;
  const ms = Date.parse(text);
  return Number.isNaN(ms) ? null : ms;
}

/**
 * When a pending unit is due: an order alone, its own deadline; a group, the latest deadline
 * among the pending orders of the group (null when none has one).
 */
export function unitDueTime(
  unitOrders: readonly Pick<Order, "groupId" | "deliveryDueAt">[],
  pendingOrders: readonly Pick<Order, "groupId" | "deliveryDueAt">[],
): string | null {
  const first = unitOrders[0];
  if (first === undefined) return null;
  if (first.groupId === null) return first.deliveryDueAt;
  let latest: { text: string; ms: number } | null = null;
  for (const order of pendingOrders) {
    if (order.groupId !== first.groupId) continue;
    const ms = instant(order.deliveryDueAt);
    if (ms !== null && order.deliveryDueAt !== null && (latest === null || ms > latest.ms)) {
      latest = { text: order.deliveryDueAt, ms };
    }
  }
  return latest?.text ?? null;
}

/**
 * How late a pending unit is at `now` (epoch ms), from its due time and the creation of its first
 * order. Null when there is no due time or it is not after the creation: nothing is shown then.
 */
export function lateness(due: string | null, createdAt: string, now: number): Lateness | null {
  const dueMs = instant(due);
  const createdMs = instant(createdAt);
  if (dueMs === null || createdMs === null || dueMs <= createdMs) return null;
  const ratio = Math.min(1, Math.max(0, (now - createdMs) / (dueMs - createdMs)));
  const late = now >= dueMs;
  const level: LatenessLevel = late || ratio >= 0.9 ? "late" : ratio >= 0.7 ? "near" : "ok";
  const label = late ? "Atrasado" : `${Math.ceil((dueMs - now) / MINUTE_MS)} min`;
  return { level, label, ratio, late, barPercent: Math.min(100, Math.max(0, (1 - ratio) * 100)) };
}
