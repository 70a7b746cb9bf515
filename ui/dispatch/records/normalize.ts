// Records are normalised right after reading; every screen works on the normalised form.
// Readers throw RecordFormatError (a pt-BR message) on a record they cannot use, so the read
// that brought it fails as a whole and the screen keeps what it showed.
import { normalizeOrder } from "./normalizeOrder";
import { normalizeList } from "./normalizeAccounts";
import type { Order } from "./types";

export { normalizeOrder, normalizeProblemReason } from "./normalizeOrder";
export { normalizeRoute, normalizeRoutes } from "./normalizeRoute";
export { normalizeDeliveryProblems } from "./normalizeProblems";
export {
  normalizeClosedShiftSummary,
  normalizeFreeMotoboy,
  normalizeIfoodStoreStatus,
  normalizeList,
  normalizeMotoboy,
  normalizeShift,
  normalizeShiftMotoboy,
  normalizeStore,
} from "./normalizeAccounts";
export { RecordFormatError } from "./readFields";

/** The answer of GET /order/shift/{shiftId}: every order of the shift. */
export function normalizeOrders(raw: unknown): Order[] {
  return normalizeList(raw, normalizeOrder, "a lista de pedidos");
}
