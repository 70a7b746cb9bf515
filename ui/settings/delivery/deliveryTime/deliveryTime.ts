// The store's default delivery time, used when neither iFood nor the cashier gives one.
import { parseDecimal } from "../../../orders/money/parseMoney";

export const MIN_DELIVERY_MINUTES = 5;
export const MAX_DELIVERY_MINUTES = 240;
export const DELIVERY_MINUTES_RANGE_TEXT = "Informe um valor entre 5 e 240 minutos.";

export type MinutesReading = { ok: true; minutes: number } | { ok: false; message: string };

/** A fraction stays as typed; the service takes it to the nearest minute. */
export function readDeliveryMinutes(text: string): MinutesReading {
  const minutes = parseDecimal(text);
  if (minutes === null || minutes < MIN_DELIVERY_MINUTES || minutes > MAX_DELIVERY_MINUTES) {
    return { ok: false, message: DELIVERY_MINUTES_RANGE_TEXT };
  }
  return { ok: true, minutes };
}

export function deliveryMinutesText(minutes: number | null): string {
  return minutes === null ? "" : String(minutes);
}
