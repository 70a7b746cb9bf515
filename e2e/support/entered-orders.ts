import { expect } from "@playwright/test";
import type { StoreDesk } from "./store-api";

// Orders entered by hand, read back from the service as the console stores them, so a test can
// tell what the dialog sent (payment, change, fee and whether it came from the address check,
// the map position) beside what the screen shows.

export interface EnteredOrder {
  id: string;
  displayId: string;
  source: string;
  streetName: string;
  streetNumber: string;
  neighborhood: string;
  postalCode: string | null;
  complement: string | null;
  reference: string | null;
  latitude: number | null;
  longitude: number | null;
  coordinateSource: string | null;
  customerName: string | null;
  customerPhone: string | null;
  amountToCollect: number | null;
  paymentMethod: string | null;
  changeFor: number | null;
  hasDrink: boolean;
  deliveryFee: number | null;
  feeSetManuallyAt: string | null;
  createdAt: string;
  deliveryDueAt: string;
}

/** The shift's order whose customer is `customerName`, waiting for it to be stored. */
export async function orderOfCustomer(
  desk: StoreDesk,
  shiftId: string,
  customerName: string,
): Promise<EnteredOrder> {
  let found: EnteredOrder | undefined;
  await expect
    .poll(
      async () => {
        const orders = await desk.call<EnteredOrder[]>("GET", `/order/shift/${shiftId}`);
        found = orders.find((order) => order.customerName === customerName);
        return found !== undefined;
      },
      { message: `an order for ${customerName} in the shift` },
    )
    .toBe(true);
  return found as EnteredOrder;
}

/** Minutes between the order's entry and its due time. */
export function minutesToDue(order: EnteredOrder): number {
  return (Date.parse(order.deliveryDueAt) - Date.parse(order.createdAt)) / 60_000;
}
