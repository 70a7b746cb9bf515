import { useLiveList } from "../data/useLiveList";
import { normalizeOpenDisputes, type OpenDispute } from "./disputes";

const EVENTS = ["dashboard_updated", "connect"] as const;

/** Open iFood negotiations: read when shown, on `dashboard_updated` and connect; failures keep the list. */
export function useOpenDisputes(): OpenDispute[] {
  return useLiveList("/order/disputes/open", normalizeOpenDisputes, EVENTS).list;
}
