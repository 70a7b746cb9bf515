import { pillTone, type StoreStatus } from "./storeStatus";

export function StoreStatusPill({ status }: { status: StoreStatus }) {
  return <span className={`store-pill store-pill--${pillTone(status.kind)}`}>{status.label}</span>;
}
