import { apiRequest, signInAccount, ServiceRefusal, type SignedInAccount } from "./api-request";
import type { DemoAccount } from "./service";

// What the store does through the service without the console's screens: opening the shift,
// putting couriers on its roster, and receiving iFood orders from the sandbox marketplace.

export interface StoreOrder {
  id: string;
  displayId: string | null;
  status: string;
  groupId: string | null;
  latitude: number | null;
  longitude: number | null;
}

export interface SandboxOrder {
  displayId: string;
  streetName: string;
  streetNumber: string;
  neighborhood?: string;
  customerName?: string;
  latitude?: number;
  longitude?: number;
}

export class StoreDesk {
  private constructor(
    private readonly base: string,
    private readonly session: SignedInAccount,
    private readonly sandboxToken: string,
  ) {}

  static async signIn(base: string, owner: DemoAccount, sandboxToken: string) {
    return new StoreDesk(base, await signInAccount(base, owner), sandboxToken);
  }

  call<T>(method: string, path: string, body?: Record<string, unknown>): Promise<T> {
    return apiRequest<T>(this.base, this.session.accessToken, method, path, body);
  }

  /** The open shift's id, opening one when none is open. */
  async openShift(): Promise<string> {
    try {
      return (await this.call<{ id: string }>("GET", "/shift/current")).id;
    } catch (error) {
      if (!(error instanceof ServiceRefusal) || error.status !== 404) throw error;
      return (await this.call<{ id: string }>("POST", "/shift/open")).id;
    }
  }

  /** Puts the courier on the open shift's roster, so routes can be given to him. */
  async schedule(shiftId: string, motoboyId: string): Promise<void> {
    await this.call("POST", `/shift/${shiftId}/motoboy`, { motoboyId });
  }

  /** An iFood order that arrives already confirmed, so it goes straight to the pending list. */
  async receiveIfoodOrder(order: SandboxOrder): Promise<StoreOrder> {
    const sent = await apiRequest<{ orderId: string | null }>(
      this.base,
      "",
      "POST",
      `/sandbox/marketplace/stores/${this.session.storeId}/orders`,
      { neighborhood: "Centro", confirmed: true, ...order },
      { "X-Sandbox-Token": this.sandboxToken },
    );
    if (!sent.orderId) throw new Error(`iFood order ${order.displayId} was held, not placed`);
    return this.order(sent.orderId);
  }

  order(orderId: string): Promise<StoreOrder> {
    return this.call<StoreOrder>("GET", `/order/${orderId}`);
  }
}
