import { toFiniteNumber } from "../../dispatch/records/readFields";
import { isRecord } from "../../service/responseBody";
import type { AddressOption, AddressParsed } from "./addressTypes";

/** The candidate locations of one preview answer and the one the service would pick. */
export interface PreviewReply {
  options: AddressOption[];
  /** Index into options, or null when the service picked none. */
  defaultIndex: number | null;
}

const PARSED_KEYS = ["streetName", "streetNumber", "neighborhood", "postalCode"] as const;

function textOr(value: unknown, fallback: string): string {
  return typeof value === "string" ? value : fallback;
}

function readParsed(raw: unknown): AddressParsed {
  const parsed: AddressParsed = {};
  if (!isRecord(raw)) return parsed;
  for (const key of PARSED_KEYS) {
    const value = raw[key];
    if (typeof value === "string") parsed[key] = value;
  }
  return parsed;
}

function readWarning(raw: unknown): AddressOption["warning"] {
  return raw === "far" || raw === "tooFar" ? raw : null;
}

function readOption(raw: Record<string, unknown>): AddressOption {
  return {
    token: typeof raw.token === "string" && raw.token !== "" ? raw.token : null,
    formattedAddress: textOr(raw.formattedAddress, ""),
    partialMatch: raw.partialMatch === true,
    distanceKm: toFiniteNumber(raw.distanceKm),
    deliveryFee: toFiniteNumber(raw.deliveryFee),
    parsed: readParsed(raw.parsed),
    warning: readWarning(raw.warning),
    postalCodeMismatch: raw.postalCodeMismatch === true,
  };
}

function readDefaultIndex(raw: unknown): number | null {
  return typeof raw === "number" && Number.isInteger(raw) && raw >= 0 ? raw : null;
}

/**
 * Reads POST /order/address-preview. The list form carries its own default; the older
 * single-result form (`found` with the fields of one place) becomes a list of one, picked.
 * Entries that are not records are left out, and the default follows its entry.
 */
export function readPreviewReply(raw: unknown): PreviewReply {
  if (!isRecord(raw)) return { options: [], defaultIndex: null };
  if (Array.isArray(raw.options)) {
    const wanted = readDefaultIndex(raw.defaultOption);
    const options: AddressOption[] = [];
    let defaultIndex: number | null = null;
    raw.options.forEach((entry: unknown, index) => {
      if (!isRecord(entry)) return;
      if (index === wanted) defaultIndex = options.length;
      options.push(readOption(entry));
    });
    return { options, defaultIndex };
  }
  if (raw.found === true) {
    return { options: [{ ...readOption(raw), token: null, warning: null }], defaultIndex: 0 };
  }
  return { options: [], defaultIndex: null };
}
