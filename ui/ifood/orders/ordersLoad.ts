import { normalizeHeldOrders, type HeldOrder } from "../../dispatch/held/heldOrder";
import { normalizeOrders, normalizeRoutes } from "../../dispatch/records/normalize";
import { createLoadSequence } from "../../dispatch/data/loadSequence";
import { RecordFormatError } from "../../dispatch/records/normalize";
import { ApiError } from "../../service/ApiError";
import { isRecord } from "../../service/responseBody";
import { userErrorText } from "../../service/userErrorText";
import { heldNotInShift } from "./columns";
import { buildIfoodOrderViews, type IfoodOrderView } from "./ifoodOrderView";

export const ORDERS_LOAD_FAILED_TEXT = "Não foi possível carregar os pedidos do iFood.";

export interface IfoodOrdersLists {
  orders: IfoodOrderView[];
  held: HeldOrder[];
  /** Orders with an open negotiation; kept from the last read that succeeded. */
  disputedOrderIds: ReadonlySet<string>;
}

export const EMPTY_LISTS: IfoodOrdersLists = { orders: [], held: [], disputedOrderIds: new Set() };

/** The order ids of the open negotiations. */
export function disputedOrderIdsOf(raw: unknown): Set<string> {
  if (!Array.isArray(raw)) throw new Error("Resposta inválida para as negociações.");
  const ids = new Set<string>();
  for (const entry of raw) {
    if (!isRecord(entry)) continue;
    const id = entry.orderId;
    if ((typeof id === "string" && id !== "") || typeof id === "number") ids.add(String(id));
  }
  return ids;
}

type Get = (path: string) => Promise<unknown>;

/**
 * One load: the shift's orders and routes, the open negotiations and the held orders, read at
 * once. Only the negotiations may fail alone: the last set read stays in force.
 */
export async function loadIfoodOrders(
  get: Get,
  shiftId: string,
  previousDisputes: ReadonlySet<string>,
): Promise<IfoodOrdersLists> {
  const id = encodeURIComponent(shiftId);
  const [orders, routes, disputes, held] = await Promise.allSettled([
    get(`/order/shift/${id}?includeHeld=true`),
    get(`/route/shift/${id}`),
    get("/order/disputes/open"),
    get("/order/held"),
  ]);
  for (const required of [orders, routes, held]) {
    if (required.status === "rejected") throw required.reason;
  }
  const value = (settled: PromiseSettledResult<unknown>) =>
    settled.status === "fulfilled" ? settled.value : undefined;
  let disputedOrderIds = previousDisputes;
  if (disputes.status === "fulfilled") {
    try {
      disputedOrderIds = disputedOrderIdsOf(disputes.value);
    } catch {
      // An answer that is not a list counts as a failed read of the negotiations.
    }
  }
  const shiftOrders = normalizeOrders(value(orders));
  const views = buildIfoodOrderViews(
    shiftOrders,
    normalizeRoutes(value(routes), shiftOrders),
    disputedOrderIds,
  );
  return {
    orders: views,
    held: heldNotInShift(normalizeHeldOrders(value(held)), views),
    disputedOrderIds,
  };
}

/** Only pt-BR sentences meant for the operator are shown; anything else gets the page's own. */
export function loadFailureText(error: unknown): string {
  return error instanceof ApiError || error instanceof RecordFormatError
    ? userErrorText(error, ORDERS_LOAD_FAILED_TEXT)
    : ORDERS_LOAD_FAILED_TEXT;
}

export interface IfoodOrdersState {
  lists: IfoodOrdersLists;
  /** A load is running. */
  loading: boolean;
  /** The last load's failure; "" after a load that worked. */
  error: string;
}

export const INITIAL_ORDERS_STATE: IfoodOrdersState = {
  lists: EMPTY_LISTS,
  loading: false,
  error: "",
};

export interface IfoodOrdersLoader {
  /** The shift whose orders are shown; a new id starts afresh with a load. */
  setShift(shiftId: string | null): void;
  /** Loads again; resolves when this load has ended. */
  reload(): Promise<void>;
}

/**
 * Holds the page's lists and applies only the newest load started; a failed load keeps the
 * lists on screen beside its error.
 */
export function createIfoodOrdersLoader(
  get: Get,
  onChange: (state: IfoodOrdersState) => void,
): IfoodOrdersLoader {
  let state = INITIAL_ORDERS_STATE;
  let shiftId: string | null = null;
  const sequence = createLoadSequence();
  const update = (next: IfoodOrdersState) => {
    state = next;
    onChange(next);
  };

  async function reload(): Promise<void> {
    if (shiftId === null) return;
    const ticket = sequence.start();
    update({ ...state, loading: true, error: "" });
    try {
      const lists = await loadIfoodOrders(get, shiftId, state.lists.disputedOrderIds);
      if (sequence.isLatest(ticket)) update({ lists, loading: false, error: "" });
    } catch (error) {
      if (sequence.isLatest(ticket)) {
        update({ ...state, loading: false, error: loadFailureText(error) });
      }
    }
  }

  return {
    setShift(next) {
      if (next === shiftId) return;
      shiftId = next;
      sequence.invalidate();
      update(INITIAL_ORDERS_STATE);
      void reload();
    },
    reload,
  };
}
