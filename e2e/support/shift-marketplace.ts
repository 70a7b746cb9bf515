import { apiRequest } from "./api-request";
import type { StoreDesk } from "./store-api";

// The store's iFood orders as the sandbox marketplace sends them for an evening: with the
// payment the courier collects, a delivery point the fee bands price (or none, so the fee is
// left for the store to inform), and iFood's own later steps (confirmation, cancellation).

/** Points north of the store (Praça Dom Epaminondas, Taubaté) priced by the demo fee bands. */
export const DELIVERY_POINTS = {
  /** About 1 km away: the band up to 3 km, R$ 6,00. */
  near: { latitude: -23.0172, longitude: -45.5553 },
  /** About 4 km away: the band up to 5 km, R$ 8,00. */
  middle: { latitude: -22.9902, longitude: -45.5553 },
  /** About 6.7 km away: the band up to 8 km, R$ 12,00. */
  far: { latitude: -22.9662, longitude: -45.5553 },
} as const;

export type DeliveryPoint = keyof typeof DELIVERY_POINTS;

export interface EveningOrder {
  displayId: string;
  streetName: string;
  streetNumber: string;
  neighborhood?: string;
  /** The iFood store that received it. */
  ifoodStoreName?: string;
  /** Where it goes; without one the service cannot price it and its fee stays missing. */
  point?: DeliveryPoint;
  paymentMethod?: string;
  amountToCollect?: number;
  changeFor?: number;
  /** Already confirmed in the Gestor de Pedidos when it arrives (true unless said otherwise). */
  confirmed?: boolean;
  /** When iFood created it (ISO-8601); now when absent. */
  createdAt?: string;
}

export interface SentOrder {
  ifoodOrderId: string;
  displayId: string;
  /** The order in the open shift, or null while the service holds it. */
  orderId: string | null;
  heldReason: string | null;
}

/** The iFood id an order is sent with (each test file has a service of its own). */
const ifoodIdOf = (displayId: string) => `e2e-${displayId}`;

export class SandboxIfood {
  constructor(
    private readonly apiUrl: string,
    private readonly storeId: string,
    private readonly token: string,
  ) {}

  static async of(desk: StoreDesk, apiUrl: string, token: string): Promise<SandboxIfood> {
    const store = await desk.call<{ id: string }>("GET", "/store/me");
    return new SandboxIfood(apiUrl, String(store.id), token);
  }

  private post<T>(path: string, body?: Record<string, unknown>): Promise<T> {
    return apiRequest<T>(
      this.apiUrl,
      "",
      "POST",
      `/sandbox/marketplace/stores/${this.storeId}${path}`,
      body,
      { "X-Sandbox-Token": this.token },
    );
  }

  async send(order: EveningOrder): Promise<SentOrder> {
    const { point, confirmed = true, neighborhood = "Centro", ...fields } = order;
    const ifoodOrderId = ifoodIdOf(order.displayId);
    const sent = await this.post<{ orderId: string | null; heldReason: string | null }>("/orders", {
      ...fields,
      ifoodOrderId,
      neighborhood,
      customerName: `Cliente ${order.displayId}`,
      confirmed,
      ...(point === undefined ? {} : DELIVERY_POINTS[point]),
    });
    return { ifoodOrderId, displayId: order.displayId, ...sent };
  }

  /** An order that must go straight into the open shift. */
  async place(order: EveningOrder): Promise<string> {
    const sent = await this.send(order);
    if (sent.orderId === null) throw new Error(`iFood order ${order.displayId} was held`);
    return sent.orderId;
  }

  async confirm(displayId: string): Promise<void> {
    await this.post<null>(`/orders/${ifoodIdOf(displayId)}/confirm`);
  }

  /** The customer cancels on iFood; with the order out, the courier's trip was made. */
  async cancel(displayId: string): Promise<void> {
    await this.post<null>(`/orders/${ifoodIdOf(displayId)}/cancel`);
  }
}
