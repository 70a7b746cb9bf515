import { normalizeList } from "../../dispatch/records/normalize";
import {
  asRecord,
  countOr,
  decimalOrNull,
  isTrue,
  requiredText,
  textOrEmpty,
  textOrNull,
} from "../../dispatch/records/readFields";

// The final report of a shift (PATCH /shift/{id}/close, GET /shift/{id}/report) as the screens
// hold it: one entry per courier, money in reais.

export interface ReportDelivery {
  orderId: string;
  displayId: string | null;
  streetName: string;
  streetNumber: string;
  neighborhood: string;
  fee: number;
  feeMissing: boolean;
  waived: boolean;
  cancelled: boolean;
  feeSetByStore: boolean;
  inTransit: boolean;
  hasDeliveryPhoto: boolean;
  deliveryPhotoAt: string | null;
}

export interface ReportAdjustment {
  id: string;
  note: string;
  /** Signed: advances are negative. */
  amount: number;
}

export interface CourierReport {
  motoboyId: string;
  name: string;
  /** Null when no daily rate was informed. */
  dailyRate: number | null;
  totalIsPartial: boolean;
  deliveries: ReportDelivery[];
  deliveryTotal: number;
  adjustments: ReportAdjustment[];
  adjustmentsTotal: number;
  missingFeeCount: number;
  inTransitCount: number;
  /** What the store owes the courier; may be negative. */
  total: number;
}

export type ShiftReport = CourierReport[];

function normalizeDelivery(raw: unknown): ReportDelivery {
  const what = "uma entrega do relatório";
  const record = asRecord(raw, what);
  return {
    orderId: requiredText(record, "orderId", what),
    displayId: textOrNull(record, "displayId"),
    streetName: textOrEmpty(record, "streetName"),
    streetNumber: textOrEmpty(record, "streetNumber"),
    neighborhood: textOrEmpty(record, "neighborhood"),
    fee: decimalOrNull(record, "fee") ?? 0,
    feeMissing: isTrue(record, "feeMissing"),
    waived: isTrue(record, "waived"),
    cancelled: isTrue(record, "cancelled"),
    feeSetByStore: isTrue(record, "feeSetByStore"),
    inTransit: isTrue(record, "inTransit"),
    hasDeliveryPhoto: isTrue(record, "hasDeliveryPhoto"),
    deliveryPhotoAt: textOrNull(record, "deliveryPhotoAt"),
  };
}

function normalizeAdjustment(raw: unknown): ReportAdjustment {
  const what = "um ajuste do relatório";
  const record = asRecord(raw, what);
  return {
    id: requiredText(record, "id", what),
    note: textOrEmpty(record, "note"),
    amount: decimalOrNull(record, "amount") ?? 0,
  };
}

function normalizeCourier(raw: unknown): CourierReport {
  const what = "um motoboy do relatório";
  const record = asRecord(raw, what);
  const adjustments =
    record.adjustments === undefined || record.adjustments === null
      ? []
      : normalizeList(record.adjustments, normalizeAdjustment, what);
  return {
    motoboyId: requiredText(record, "motoboyId", what),
    name: textOrEmpty(record, "name"),
    dailyRate: decimalOrNull(record, "dailyRate"),
    totalIsPartial: isTrue(record, "totalIsPartial"),
    deliveries: normalizeList(record.deliveries ?? [], normalizeDelivery, what),
    deliveryTotal: decimalOrNull(record, "deliveryTotal") ?? 0,
    adjustments,
    adjustmentsTotal: decimalOrNull(record, "adjustmentsTotal") ?? 0,
    missingFeeCount: countOr(record, "missingFeeCount", 0),
    inTransitCount: countOr(record, "inTransitCount", 0),
    total: decimalOrNull(record, "total") ?? 0,
  };
}

/** A shift report as the service sent it; a shape the console cannot use raises RecordFormatError. */
export function normalizeShiftReport(raw: unknown): ShiftReport {
  return normalizeList(raw, normalizeCourier, "o relatório do turno");
}
