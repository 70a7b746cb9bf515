import { apiRequest, signInAccount, type SignedInAccount } from "./api-request";
import type { DemoAccount } from "./service";

// A courier's phone, driven through the courier app's API against the real service: the same
// calls the app makes when a courier leaves, delivers, reports a problem and comes back.

export type ProblemReason = "CUSTOMER_NOT_FOUND" | "PAYMENT" | "DELIVERY_CODE" | "OTHER";

export interface CourierRouteOrder {
  position: number | null;
  order: { id: string; displayId: string | null; status: string; groupId: string | null };
}

export interface CourierRoute {
  id: string;
  status: "ASSIGNED" | "DISPATCHED";
  motoboy: { id: string; name: string } | null;
  dispatchedAt: string | null;
  routeOrders: CourierRouteOrder[];
}

export interface ReportedProblem {
  id: string;
  returnAvailableAt: string;
}

export class Courier {
  private constructor(
    private readonly base: string,
    private readonly session: SignedInAccount,
  ) {}

  /** Signs a MOTOBOY account in; the courier app refuses any other role. */
  static async signIn(base: string, account: DemoAccount): Promise<Courier> {
    const session = await signInAccount(base, account);
    if (session.role !== "MOTOBOY") {
      throw new Error(`${account.email} is a ${session.role}, not a courier`);
    }
    return new Courier(base, session);
  }

  get id(): string {
    return this.session.userId;
  }

  get name(): string {
    return this.session.name;
  }

  private call<T>(method: string, path: string, body?: Record<string, unknown> | Uint8Array) {
    return apiRequest<T>(this.base, this.session.accessToken, method, path, body);
  }

  /** The courier's routes of the open shift that wait to leave or are out. */
  routes(): Promise<CourierRoute[]> {
    return this.call<CourierRoute[]>("GET", "/courier/routes");
  }

  /** The route holding the order, among the courier's routes; fails when he has none such. */
  async routeWith(orderId: string): Promise<CourierRoute> {
    const routes = await this.routes();
    const found = routes.find((route) => route.routeOrders.some((r) => r.order.id === orderId));
    if (!found) throw new Error(`${this.name} has no route with order ${orderId}`);
    return found;
  }

  async dispatch(routeId: string): Promise<void> {
    await this.call<null>("POST", `/courier/routes/${routeId}/dispatch`);
  }

  async uploadDeliveryPhoto(orderId: string, photo: Uint8Array): Promise<void> {
    await this.call<null>("PUT", `/courier/orders/${orderId}/delivery-photo`, photo);
  }

  async markDelivered(orderId: string, deliveryCode?: string): Promise<void> {
    await this.call<null>(
      "POST",
      `/courier/orders/${orderId}/delivered`,
      deliveryCode === undefined ? undefined : { deliveryCode },
    );
  }

  reportProblem(orderId: string, reason: ProblemReason, note?: string): Promise<ReportedProblem> {
    return this.call<ReportedProblem>("POST", `/courier/orders/${orderId}/problem`, {
      reason,
      ...(note === undefined ? {} : { note }),
    });
  }

  async uploadProblemPhoto(problemId: string, photo: Uint8Array): Promise<void> {
    await this.call<null>("PUT", `/courier/problems/${problemId}/photo`, photo);
  }

  /** Back at the store with the orders of the problem: they return to the pending list. */
  async returnToStore(problemId: string): Promise<void> {
    await this.call<null>("POST", `/courier/problems/${problemId}/return`);
  }
}
