import {
  asList,
  asRecord,
  countOr,
  oneOf,
  RecordFormatError,
  requiredText,
  textOrNull,
  type RawRecord,
} from "../../dispatch/records/readFields";

// GET /order/ifood-summary?from={day}&to={day}: what became of the iFood orders of one day.

export const OUTCOME_KEYS = [
  "DELIVERED",
  "DISPATCHED_BY_GESTOR",
  "CANCELLED",
  "EXPIRED",
  "OPEN",
  "DISCARDED",
  "CONCLUDED_IN_IFOOD",
  "PICKED_UP",
] as const;
export type Outcome = (typeof OUTCOME_KEYS)[number];

export const FULFILLMENT_KEYS = ["OWN_DELIVERY", "PICKUP", "IFOOD_DELIVERY"] as const;
export type FulfillmentKind = (typeof FULFILLMENT_KEYS)[number];

export interface DayStoreRow {
  storeName: string | null;
  byFulfillment: Record<FulfillmentKind, number>;
  received: number;
}

export interface DayOrder {
  displayId: string | null;
  receivedAt: string;
  storeName: string | null;
  fulfillment: FulfillmentKind;
  outcome: Outcome;
}

export interface IfoodDaySummary {
  received: number;
  byOutcome: Record<Outcome, number>;
  byStore: DayStoreRow[];
  /** In the order they reached the service. */
  orders: DayOrder[];
}

const WHAT = "o resumo do iFood";

function counts<K extends string>(raw: unknown, keys: readonly K[]): Record<K, number> {
  const record: RawRecord = typeof raw === "object" && raw !== null ? (raw as RawRecord) : {};
  return Object.fromEntries(keys.map((key) => [key, countOr(record, key, 0)])) as Record<K, number>;
}

function readStoreRow(raw: unknown): DayStoreRow {
  const record = asRecord(raw, WHAT);
  return {
    storeName: textOrNull(record, "storeName"),
    byFulfillment: counts(record.byFulfillment, FULFILLMENT_KEYS),
    received: countOr(record, "received", 0),
  };
}

function readOrder(raw: unknown): DayOrder {
  const record = asRecord(raw, WHAT);
  return {
    displayId: textOrNull(record, "displayId"),
    receivedAt: requiredText(record, "receivedAt", WHAT),
    storeName: textOrNull(record, "storeName"),
    fulfillment:
      record.fulfillment === undefined || record.fulfillment === null
        ? "OWN_DELIVERY"
        : oneOf(record, "fulfillment", FULFILLMENT_KEYS, WHAT),
    outcome: oneOf(record, "outcome", OUTCOME_KEYS, WHAT),
  };
}

/** The first summary of the answer, or null when the list is empty. */
export function normalizeDaySummary(raw: unknown): IfoodDaySummary | null {
  const [first] = asList(raw, WHAT);
  if (first === undefined) return null;
  const record = asRecord(first, WHAT);
  const byStore = record.byStore ?? [];
  const orders = record.orders ?? [];
  if (!Array.isArray(byStore) || !Array.isArray(orders)) throw new RecordFormatError(WHAT);
  return {
    received: countOr(record, "received", 0),
    byOutcome: counts(record.byOutcome, OUTCOME_KEYS),
    byStore: byStore.map(readStoreRow),
    orders: orders.map(readOrder),
  };
}
