import { finiteOrNull } from "./normalizeOrder";
import {
  asList,
  asRecord,
  countOr,
  decimalOrNull,
  isTrue,
  requiredText,
  textOrEmpty,
  textOrNull,
  toFiniteNumber,
  RecordFormatError,
  type RawRecord,
} from "./readFields";
import type {
  ClosedShiftSummary,
  FreeMotoboy,
  IfoodStoreStatus,
  Motoboy,
  Shift,
  ShiftMotoboy,
  Store,
} from "./types";

// Each reader throws RecordFormatError when the record is not an object or lacks its identity.

export function normalizeShift(raw: unknown): Shift {
  const record = asRecord(raw, "o turno");
  return {
    id: requiredText(record, "id", "o turno"),
    openedAt: requiredText(record, "openedAt", "o turno"),
    closedAt: textOrNull(record, "closedAt"),
    status: textOrEmpty(record, "status"),
  };
}

export function normalizeClosedShiftSummary(raw: unknown): ClosedShiftSummary {
  const what = "um turno encerrado";
  const record = asRecord(raw, what);
  return {
    id: requiredText(record, "id", what),
    openedAt: requiredText(record, "openedAt", what),
    closedAt: requiredText(record, "closedAt", what),
    motoboyCount: countOr(record, "motoboyCount", 0),
    deliveryCount: countOr(record, "deliveryCount", 0),
    total: decimalOrNull(record, "total") ?? 0,
  };
}

export function normalizeShiftMotoboy(raw: unknown): ShiftMotoboy {
  const what = "um motoboy da escala";
  const record = asRecord(raw, what);
  return {
    motoboyId: requiredText(record, "motoboyId", what),
    name: textOrEmpty(record, "name"),
    phone: textOrNull(record, "phone"),
    busy: isTrue(record, "busy"),
    adjustmentsCount: countOr(record, "adjustmentsCount", 0),
    removable: isTrue(record, "removable"),
    removalBlockedReason: textOrNull(record, "removalBlockedReason"),
  };
}

export function normalizeFreeMotoboy(raw: unknown): FreeMotoboy {
  const what = "um motoboy livre";
  const record = asRecord(raw, what);
  return { id: requiredText(record, "id", what), name: textOrEmpty(record, "name") };
}

export function normalizeMotoboy(raw: unknown): Motoboy {
  const what = "um motoboy";
  const record = asRecord(raw, what);
  const user =
    typeof record.user === "object" && record.user !== null ? (record.user as RawRecord) : {};
  return {
    id: requiredText(record, "id", what),
    active: isTrue(record, "active"),
    phone: textOrEmpty(record, "phone"),
    user: {
      name: textOrEmpty(user, "name"),
      email: textOrEmpty(user, "email"),
      emailVerifiedAt: textOrNull(user, "emailVerifiedAt"),
    },
  };
}

export function normalizeStore(raw: unknown): Store {
  const what = "os dados da loja";
  const record = asRecord(raw, what);
  const minutes = toFiniteNumber(record.defaultDeliveryMinutes);
  if (minutes === null) throw new RecordFormatError(what);
  return {
    name: textOrEmpty(record, "name"),
    latitude: finiteOrNull(record.latitude),
    longitude: finiteOrNull(record.longitude),
    deliveryRanges: asList(record.deliveryRanges ?? [], what).map((entry) => {
      const range = asRecord(entry, what);
      const maxKm = toFiniteNumber(range.maxKm);
      const price = decimalOrNull(range, "price");
      if (maxKm === null || price === null) throw new RecordFormatError(what);
      return { maxKm, price };
    }),
    motoboyContact: textOrNull(record, "motoboyContact"),
    askDailyRateOnSchedule: isTrue(record, "askDailyRateOnSchedule"),
    singleFeeForGroupedOrders: isTrue(record, "singleFeeForGroupedOrders"),
    defaultDailyRate: decimalOrNull(record, "defaultDailyRate"),
    defaultDeliveryMinutes: minutes,
  };
}

export function normalizeIfoodStoreStatus(raw: unknown): IfoodStoreStatus {
  const what = "o estado de uma loja do iFood";
  const record = asRecord(raw, what);
  const open = record.open;
  return {
    merchantId: requiredText(record, "merchantId", what),
    name: textOrNull(record, "name"),
    open: typeof open === "boolean" ? open : null,
    message: textOrEmpty(record, "message"),
  };
}

/** Reads a list answer with `readOne`; throws RecordFormatError when it is not a list. */
export function normalizeList<T>(raw: unknown, readOne: (entry: unknown) => T, what: string): T[] {
  return asList(raw, what).map(readOne);
}
