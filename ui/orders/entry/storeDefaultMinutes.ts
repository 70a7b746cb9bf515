import { isRecord } from "../../service/responseBody";

/** Used until the store's setting arrives, and when it cannot be read. */
export const FALLBACK_DEFAULT_MINUTES = 30;

/** The store's default delivery minutes from GET /store/me, or null when the reply has none. */
export function readDefaultMinutes(reply: unknown): number | null {
  if (!isRecord(reply)) return null;
  const minutes = reply.defaultDeliveryMinutes;
  return typeof minutes === "number" && Number.isFinite(minutes) && minutes > 0 ? minutes : null;
}

export function minutesPlaceholder(defaultMinutes: number): string {
  return `${defaultMinutes} (padrão da loja)`;
}
