import type { StoreDesk } from "./store-api";

// A closed shift as the service lists it, and its times written as the printed report writes
// them, in the store's time zone (the browser tests run in it too).

export const STORE_TIME_ZONE = "America/Sao_Paulo";

export interface ClosedShift {
  id: string;
  openedAt: string;
  closedAt: string;
  motoboyCount: number;
  deliveryCount: number;
  total: number;
}

/** The closed shift `shiftId` among every shift the store ever closed. */
export async function closedShift(desk: StoreDesk, shiftId: string): Promise<ClosedShift> {
  const closed = await desk.call<ClosedShift[]>(
    "GET",
    "/shift/closed?from=2000-01-01&to=2999-12-31",
  );
  const found = closed.find((shift) => shift.id === shiftId);
  if (!found) throw new Error(`shift ${shiftId} is not among the closed ones`);
  return found;
}

function parts(iso: string): Record<string, string> {
  const format = new Intl.DateTimeFormat("en-GB", {
    timeZone: STORE_TIME_ZONE,
    year: "numeric",
    month: "2-digit",
    day: "2-digit",
    hour: "2-digit",
    minute: "2-digit",
    hourCycle: "h23",
  });
  return Object.fromEntries(format.formatToParts(new Date(iso)).map((p) => [p.type, p.value]));
}

/** "2025-01-31": the local day, as print file names carry it. */
export function localDay(iso: string): string {
  const { year, month, day } = parts(iso);
  return `${year}-${month}-${day}`;
}

/** "31/01/2025, 22:40": the printed header's form. */
export function fullDateTime(iso: string): string {
  const { year, month, day, hour, minute } = parts(iso);
  return `${day}/${month}/${year}, ${hour}:${minute}`;
}

/** "31/01, 22:40": the reports page's and the report subtitle's form. */
export function dayAndTime(iso: string): string {
  const { month, day, hour, minute } = parts(iso);
  return `${day}/${month}, ${hour}:${minute}`;
}
