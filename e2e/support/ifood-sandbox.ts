import { apiRequest, type RequestBody } from "./api-request";
import type { StoreDesk } from "./store-api";

// The sandbox marketplace as iFood's side of one store: its iFood stores (status, pauses,
// opening hours, failures on demand), its orders with their details, and what iFood does to them
// later (ready or dispatched in the Gestor, a cancellation request accepted or denied).

export type StoreState = "OK" | "WARNING" | "CLOSED" | "ERROR";

export interface SandboxValidation {
  state: string;
  message: string;
  subtitle?: string;
}

export interface SandboxMerchant {
  /** The store's name for it in the service (the store's own name when absent). */
  name?: string;
  ifoodName?: string;
  state?: StoreState;
  message?: string;
  subtitle?: string;
  validations?: SandboxValidation[];
  registration?: {
    name?: string;
    corporateName?: string;
    description?: string;
    address?: Partial<
      Record<"street" | "number" | "district" | "city" | "state" | "postalCode", string>
    >;
  };
  /** False: iFood has not authorised the service to act for this store yet. */
  authorised?: boolean;
  /** How long iFood's lists take to show a pause created or ended. */
  visibilityDelaySeconds?: number;
}

export interface MerchantAnswer {
  merchantId: string;
  name: string;
  ifoodName: string | null;
  linked: boolean;
  open: boolean | null;
  message: string | null;
}

export interface HoursShift {
  dayOfWeek: string;
  start: string;
  end: string;
}

export interface HeldPause {
  id: string;
  description: string;
  start: string;
  end: string;
}

export type FaultOperation =
  | "merchants"
  | "merchant"
  | "status"
  | "interruptions"
  | "hours"
  | "order-details"
  | "reasons"
  | "cancellation"
  | "tell"
  | "any";

export interface Fault {
  operation: FaultOperation;
  code: string;
  times?: number;
  retryAfterSeconds?: number;
}

/** What iFood tells about an order beyond the address: the console's details panel reads it. */
export interface OrderDetails {
  customer?: { documentNumber: string | null; documentType: string | null } | null;
  payments?: { methods: Record<string, unknown>[] };
  total?: { orderAmount: number | null };
  benefits?: Record<string, unknown>[];
  items?: Record<string, unknown>[];
  deliveryObservations?: string | null;
  additionalFees?: Record<string, unknown>[];
}

export interface IfoodOrder {
  ifoodOrderId: string;
  displayId: string;
  merchantId?: string;
  ifoodStoreName?: string;
  fulfillment?: "OWN_DELIVERY" | "PICKUP" | "IFOOD_DELIVERY";
  streetName?: string;
  streetNumber?: string;
  neighborhood?: string;
  latitude?: number;
  longitude?: number;
  customerName?: string;
  customerPhone?: string;
  paymentMethod?: string;
  amountToCollect?: number;
  confirmed?: boolean;
  createdAt?: string;
  details?: OrderDetails;
  cancellationReasons?: { cancelCodeId: string; description: string }[];
}

export interface ReceivedOrder {
  id: string;
  ifoodOrderId: string;
  heldReason: string | null;
  orderId: string | null;
}

export interface ToldNotice {
  ifoodOrderId: string;
  notice: "READY_FOR_PICKUP" | "DISPATCHED" | "DELIVERED";
  at: string;
}

export interface CancellationRequest {
  cancellationCode: string;
  reason: string | null;
  at: string;
  state: "SENDING" | "WAITING" | "ACCEPTED" | "DENIED";
}

export class IfoodSandbox {
  constructor(
    private readonly apiUrl: string,
    readonly storeId: string,
    private readonly token: string,
  ) {}

  static async of(desk: StoreDesk, apiUrl: string, token: string): Promise<IfoodSandbox> {
    const store = await desk.call<{ id: string }>("GET", "/store/me");
    return new IfoodSandbox(apiUrl, String(store.id), token);
  }

  private call<T>(method: string, path: string, body?: RequestBody): Promise<T> {
    return apiRequest<T>(
      this.apiUrl,
      "",
      method,
      `/sandbox/marketplace/stores/${encodeURIComponent(this.storeId)}${path}`,
      body,
      { "X-Sandbox-Token": this.token },
    );
  }

  private order(ifoodOrderId: string, action: string): Promise<null> {
    return this.call<null>("POST", `/orders/${encodeURIComponent(ifoodOrderId)}/${action}`);
  }

  /** Adds or replaces an iFood store and links it to the store, as an operator would. */
  putMerchant(merchantId: string, merchant: SandboxMerchant): Promise<MerchantAnswer> {
    return this.call("PUT", `/merchants/${encodeURIComponent(merchantId)}`, { ...merchant });
  }

  async removeMerchant(merchantId: string): Promise<void> {
    await this.call<null>("DELETE", `/merchants/${encodeURIComponent(merchantId)}`);
  }

  async seedHours(merchantId: string, shifts: HoursShift[]): Promise<void> {
    await this.call("PUT", `/merchants/${encodeURIComponent(merchantId)}/opening-hours`, {
      shifts,
    });
  }

  /** The pauses iFood really holds for the store, without the delay of its lists. */
  pausesHeld(merchantId: string): Promise<HeldPause[]> {
    return this.call("GET", `/merchants/${encodeURIComponent(merchantId)}/interruptions`);
  }

  /** The next calls of `operation` fail as iFood would make them fail. */
  async fail(fault: Fault): Promise<void> {
    await this.call<null>("POST", "/faults", { ...fault });
  }

  send(order: IfoodOrder): Promise<ReceivedOrder> {
    return this.call("POST", "/orders", { ...order });
  }

  confirm(ifoodOrderId: string): Promise<null> {
    return this.order(ifoodOrderId, "confirm");
  }

  /** Marked ready in the Gestor de Pedidos. */
  ready(ifoodOrderId: string): Promise<null> {
    return this.order(ifoodOrderId, "ready");
  }

  /** Dispatched from the Gestor de Pedidos. */
  dispatch(ifoodOrderId: string): Promise<null> {
    return this.order(ifoodOrderId, "dispatch");
  }

  cancel(ifoodOrderId: string): Promise<null> {
    return this.order(ifoodOrderId, "cancel");
  }

  conclude(ifoodOrderId: string): Promise<null> {
    return this.order(ifoodOrderId, "conclude");
  }

  acceptCancellation(ifoodOrderId: string): Promise<null> {
    return this.order(ifoodOrderId, "cancellation/accept");
  }

  denyCancellation(ifoodOrderId: string): Promise<null> {
    return this.order(ifoodOrderId, "cancellation/deny");
  }

  cancellationRequests(ifoodOrderId: string): Promise<CancellationRequest[]> {
    return this.call("GET", `/orders/${encodeURIComponent(ifoodOrderId)}/cancellation-requests`);
  }

  openDispute(ifoodOrderId: string, expiresAt: string): Promise<{ id: string }> {
    return this.call("POST", `/orders/${encodeURIComponent(ifoodOrderId)}/disputes`, {
      expiresAt,
    });
  }

  /** What the service told iFood, oldest first. */
  notices(): Promise<ToldNotice[]> {
    return this.call("GET", "/notices");
  }

  /** The notices told about one order, by name, oldest first. */
  async noticesOf(ifoodOrderId: string): Promise<string[]> {
    return (await this.notices())
      .filter((told) => told.ifoodOrderId === ifoodOrderId)
      .map((told) => told.notice);
  }
}
