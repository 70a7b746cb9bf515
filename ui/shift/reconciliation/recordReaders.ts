import { textOrEmpty, textOrNull, type RawRecord } from "../../dispatch/records/readFields";

// The two reconciliation lists arrive as the service sent them; an answer the console cannot
// read counts as an empty list, like a failed read.

/** Shown for a courier the service did not name. */
export const NO_COURIER_NAME = "—";

/** Reads every entry, or gives an empty list when one of them is not a record with an order id. */
export function readEntries<T>(raw: readonly unknown[], read: (record: RawRecord) => T): T[] {
  const entries: T[] = [];
  for (const entry of raw) {
    if (typeof entry !== "object" || entry === null || Array.isArray(entry)) return [];
    const record = entry as RawRecord;
    if (typeof record.orderId !== "string" || record.orderId === "") return [];
    entries.push(read(record));
  }
  return entries;
}

/** The fields both lists share: the order, its address and the courier who had it. */
export interface ReconciliationOrderFields {
  orderId: string;
  displayId: string | null;
  streetName: string;
  streetNumber: string;
  neighborhood: string;
  motoboyName: string;
}

export function readOrderFields(record: RawRecord): ReconciliationOrderFields {
  return {
    orderId: textOrEmpty(record, "orderId"),
    displayId: textOrNull(record, "displayId"),
    streetName: textOrEmpty(record, "streetName"),
    streetNumber: textOrEmpty(record, "streetNumber"),
    neighborhood: textOrEmpty(record, "neighborhood"),
    motoboyName: textOrNull(record, "motoboyName") ?? NO_COURIER_NAME,
  };
}
