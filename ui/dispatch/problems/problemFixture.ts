import type { DeliveryProblem } from "../records/types";

/** An open problem of Carlos about order #101, reported at 20:00 UTC, with the fields a case cares about replaced. */
export function makeProblem(overrides: Partial<DeliveryProblem> & { id: string }): DeliveryProblem {
  return {
    status: "OPEN",
    reason: "CUSTOMER_NOT_FOUND",
    note: null,
    reportedAt: "2026-03-10T20:00:00.000Z",
    returnAvailableAt: null,
    returnedAt: null,
    feeAmount: null,
    payFee: true,
    hasPhoto: false,
    motoboy: { id: "m1", name: "Carlos", phone: null },
    orders: [{ id: "o101", displayId: "101" }],
    ...overrides,
  };
}
