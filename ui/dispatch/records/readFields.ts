// Field readers for records just read from the service. A record that is not an object, or lacks
// a field nothing can work without, raises RecordFormatError so the read fails as a whole
// instead of showing half a record.

export type RawRecord = Record<string, unknown>;

/** A record the service sent in a shape the console cannot use; the message is for the operator. */
export class RecordFormatError extends Error {
  constructor(what: string) {
    super(`O serviço enviou ${what} em formato inesperado. Atualize a página ou tente de novo.`);
    this.name = "RecordFormatError";
  }
}

export function asRecord(raw: unknown, what: string): RawRecord {
  if (typeof raw !== "object" || raw === null || Array.isArray(raw))
    throw new RecordFormatError(what);
  return raw as RawRecord;
}

export function asList(raw: unknown, what: string): unknown[] {
  if (!Array.isArray(raw)) throw new RecordFormatError(what);
  return raw;
}

/** A required text (identities, timestamps that always exist). */
export function requiredText(record: RawRecord, key: string, what: string): string {
  const value = record[key];
  if (typeof value !== "string" || value === "") throw new RecordFormatError(what);
  return value;
}

/** A text that may be missing: absent, null or not a text reads as null. */
export function textOrNull(record: RawRecord, key: string): string | null {
  const value = record[key];
  return typeof value === "string" ? value : null;
}

/** A text that may be empty: absent or null reads as "". */
export function textOrEmpty(record: RawRecord, key: string): string {
  return textOrNull(record, key) ?? "";
}

/** A flag: only an explicit true counts. */
export function isTrue(record: RawRecord, key: string): boolean {
  return record[key] === true;
}

/**
 * A decimal sent as a JSON number or a numeric text ("25.50"), converted with a plain number
 * conversion. Null, absent, blank or anything that does not convert to a finite number is null,
 * so no NaN ever reaches a money text.
 */
export function decimalOrNull(record: RawRecord, key: string): number | null {
  return toFiniteNumber(record[key]);
}

export function toFiniteNumber(value: unknown): number | null {
  if (typeof value === "number") return Number.isFinite(value) ? value : null;
  if (typeof value !== "string" || value.trim() === "") return null;
  const converted = Number(value);
  return Number.isFinite(converted) ? converted : null;
}

/** A whole count: absent or not a finite number reads as the fallback. */
export function countOr(record: RawRecord, key: string, fallback: number): number {
  return toFiniteNumber(record[key]) ?? fallback;
}

/** One of a closed set of codes; anything else raises RecordFormatError. */
export function oneOf<T extends string>(
  record: RawRecord,
  key: string,
  allowed: readonly T[],
  what: string,
): T {
  const value = record[key];
  if (typeof value === "string" && (allowed as readonly string[]).includes(value))
    return value as T;
  throw new RecordFormatError(what);
}
