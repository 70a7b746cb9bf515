import type { DashboardData } from "../../dispatch/data/dashboardData";
import { withGonePhotosCleared } from "../../dispatch/problems/problemPhoto";
import type { DeliveryProblem } from "../../dispatch/records/types";
import {
  readPendingCancellations,
  type PendingCancellation,
} from "./cancellations/pendingCancellations";
import { buildCourierCollections, type CourierCollection } from "./collections/courierCollections";
import {
  readMissingFees,
  storeSetFees,
  type MissingFee,
  type StoreSetFee,
} from "./fees/feeRecords";

/** What the reconciliation reads from the dashboard's data; every load rebuilds it. */
export type ReconciliationData = Pick<
  DashboardData,
  | "lists"
  | "routes"
  | "roster"
  | "openProblems"
  | "returnedProblems"
  | "pendingCancellations"
  | "missingFees"
>;

export interface ReconciliationInputs {
  collections: CourierCollection[];
  pendingCancellations: PendingCancellation[];
  missingFees: MissingFee[];
  storeSetFees: StoreSetFee[];
  returnedProblems: DeliveryProblem[];
}

type PendingParts = Pick<
  ReconciliationInputs,
  "collections" | "pendingCancellations" | "missingFees"
>;

function pendingParts(data: ReconciliationData): PendingParts {
  return {
    collections: buildCourierCollections(data.routes, data.openProblems),
    pendingCancellations: readPendingCancellations(data.pendingCancellations),
    missingFees: readMissingFees(data.missingFees),
  };
}

/** The reconciliation's lists; a problem photo the viewer found deleted is shown as none. */
export function reconciliationInputs(
  data: ReconciliationData,
  gonePhotoIds: ReadonlySet<string>,
): ReconciliationInputs {
  return {
    ...pendingParts(data),
    storeSetFees: storeSetFees(data.lists.search.orders, data.routes, data.roster),
    returnedProblems: withGonePhotosCleared(data.returnedProblems, gonePhotoIds),
  };
}

/**
 * Something is left to reconcile: an amount not yet handed over (orders under an open problem
 * wait), a cancellation without decision, or a fee nobody informed.
 */
export function hasPendingReconciliation(parts: PendingParts): boolean {
  return (
    parts.collections.some((courier) => courier.orders.some((order) => !order.collected)) ||
    parts.pendingCancellations.some((entry) => entry.payFee === null) ||
    parts.missingFees.length > 0
  );
}

/** The green dot of the header's "Conferência" button. */
export function reconciliationPending(data: ReconciliationData): boolean {
  return hasPendingReconciliation(pendingParts(data));
}
