// Held orders as a real service answered them (recordHeldFixtures.test.ts), and single orders
// built from them for the rule tables.
import { normalizeHeldOrders, type HeldOrder } from "../heldOrder";
import heldAfterAccept from "./heldAfterAccept.json";
import heldList from "./heldList.json";
import openDisputes from "./openDisputes.json";

export const recordedHeld: readonly HeldOrder[] = normalizeHeldOrders(heldList);
export const recordedHeldAfterAccept: readonly HeldOrder[] = normalizeHeldOrders(heldAfterAccept);
export const recordedDisputes: unknown = openDisputes;

function recorded(index: number): HeldOrder {
  const order = recordedHeld[index];
  if (order === undefined) throw new Error(`no recorded held order ${index}`);
  return order;
}

/** #4821: own delivery, not confirmed, created 90 s before the service received it. */
export const unconfirmedOrder = recorded(0);
/** #4822: a confirmed pickup. */
export const confirmedPickup = recorded(1);
/** A confirmed iFood test order without number, delivered by iFood. */
export const confirmedTestOrder = recorded(2);
/** #4830: scheduled three hours ahead, not confirmed, no decision needed. */
export const scheduledOrder = recorded(3);

/** When the service received #4821: its order was then 90 s old. */
export const RECORDED_NOW = Date.parse(unconfirmedOrder.receivedAt);

/** A local wall-clock moment of the recording's day, so HH:MM texts read the same in any zone. */
export function localMoment(hours: number, minutes: number, seconds = 0): number {
  const day = new Date(RECORDED_NOW);
  return new Date(
    day.getFullYear(),
    day.getMonth(),
    day.getDate(),
    hours,
    minutes,
    seconds,
  ).getTime();
}

export const iso = (at: number): string => new Date(at).toISOString();

export function heldOrder(base: HeldOrder, overrides: Partial<HeldOrder> = {}): HeldOrder {
  return { ...base, ...overrides };
}
