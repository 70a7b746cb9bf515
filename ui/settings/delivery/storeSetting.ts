// Writes one store setting: each PATCH of /store/me carries exactly one field, so a failure
// never leaves another setting half-changed.
import { isRecord } from "../../service/responseBody";

export interface StoreSettingValues {
  motoboyContact: string;
  defaultDeliveryMinutes: number;
  singleFeeForGroupedOrders: boolean;
  defaultDailyRate: number | null;
  rememberCustomers: boolean;
}

export type StoreSettingField = keyof StoreSettingValues;

export function storeSettingBody<K extends StoreSettingField>(
  field: K,
  value: StoreSettingValues[K],
): Record<string, unknown> {
  return { [field]: value };
}

/** Sends the one setting; resolves with the store the service answers. */
export function patchStoreSetting<K extends StoreSettingField>(
  api: { patch: (path: string, body: unknown) => Promise<unknown> },
  field: K,
  value: StoreSettingValues[K],
): Promise<unknown> {
  return api.patch("/store/me", storeSettingBody(field, value));
}

/** The answered store's value of a field, when the answer carries it. */
export function answeredField(answer: unknown, field: StoreSettingField): unknown {
  return isRecord(answer) && Object.hasOwn(answer, field) ? answer[field] : undefined;
}
