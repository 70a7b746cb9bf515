import { ApiError } from "../../service/ApiError";
import { userErrorText } from "../../service/userErrorText";
import {
  normalizeDeliveryProblems,
  normalizeFreeMotoboy,
  normalizeList,
  normalizeOrders,
  normalizeRoutes,
  normalizeShiftMotoboy,
  RecordFormatError,
} from "../records/normalize";
import type { DeliveryProblem, FreeMotoboy, Route, ShiftMotoboy } from "../records/types";
import { buildDashboardLists, type DashboardLists } from "./dashboardLists";
import { keepUnchangedLists } from "./keepUnchanged";
import { createLoadSequence } from "./loadSequence";
import { markDataApplied } from "./renderMarks";

/** `loading`: never loaded; `error`: never loaded and the last try failed; `ready`: loaded once. */
export type DataStatus = "loading" | "error" | "ready";

export interface DashboardData {
  status: DataStatus;
  /** A load is running. */
  loading: boolean;
  error: string;
  lists: DashboardLists;
  /** The shift's routes as read, in the service's order (the value reconciliation walks them). */
  routes: Route[];
  roster: ShiftMotoboy[];
  freeCouriers: FreeMotoboy[];
  openProblems: DeliveryProblem[];
  returnedProblems: DeliveryProblem[];
  /** Read for the value reconciliation, as the service sent them. */
  pendingCancellations: unknown[];
  missingFees: unknown[];
}

export const DATA_LOAD_FAILED_TEXT = "Não foi possível carregar os pedidos e as rotas.";

type Get = (path: string) => Promise<unknown>;

export function emptyDashboardData(): DashboardData {
  return {
    status: "loading",
    loading: false,
    error: "",
    lists: buildDashboardLists({ orders: [], routes: [], roster: [] }),
    routes: [],
    roster: [],
    freeCouriers: [],
    openProblems: [],
    returnedProblems: [],
    pendingCancellations: [],
    missingFees: [],
  };
}

async function listOrEmpty(get: Get, path: string): Promise<unknown[]> {
  try {
    const answer = await get(path);
    return Array.isArray(answer) ? (answer as unknown[]) : [];
  } catch {
    return [];
  }
}

interface Answers {
  lists: DashboardLists;
  routes: Route[];
  roster: ShiftMotoboy[];
  freeCouriers: FreeMotoboy[];
  openProblems: DeliveryProblem[] | null;
  returnedProblems: DeliveryProblem[] | null;
  pendingCancellations: unknown[];
  missingFees: unknown[];
}

/** One load: six reads at once (four required), then the two reconciliation reads in turn. */
export async function fetchDashboardData(get: Get, shiftId: string): Promise<Answers> {
  const id = encodeURIComponent(shiftId);
  const [orders, routes, free, roster, open, returned] = await Promise.allSettled([
    get(`/order/shift/${id}?includeHeld=true`),
    get(`/route/shift/${id}`),
    get(`/route/shift/${id}/motoboys`),
    get(`/shift/${id}/motoboys`),
    get("/order/delivery-problems"),
    get(`/shift/${id}/delivery-problems`),
  ]);
  for (const required of [orders, routes, free, roster]) {
    if (required.status === "rejected") throw required.reason;
  }
  const value = (settled: PromiseSettledResult<unknown>) =>
    settled.status === "fulfilled" ? settled.value : undefined;
  const rosterList = normalizeList(value(roster), normalizeShiftMotoboy, "a escala do turno");
  const shiftOrders = normalizeOrders(value(orders));
  const shiftRoutes = normalizeRoutes(value(routes), shiftOrders);
  const lists = buildDashboardLists({
    orders: shiftOrders,
    routes: shiftRoutes,
    roster: rosterList,
  });
  const problems = (settled: PromiseSettledResult<unknown>, view: "open" | "shift") => {
    if (settled.status === "rejected") return null;
    try {
      return normalizeDeliveryProblems(settled.value, view);
    } catch {
      return null;
    }
  };
  const pendingCancellations = await listOrEmpty(get, `/shift/${id}/pending-cancellations`);
  const missingFees = await listOrEmpty(get, `/shift/${id}/missing-fees`);
  return {
    lists,
    routes: shiftRoutes,
    roster: rosterList,
    freeCouriers: normalizeList(value(free), normalizeFreeMotoboy, "os motoboys livres"),
    openProblems: problems(open, "open"),
    returnedProblems: problems(returned, "shift"),
    pendingCancellations,
    missingFees,
  };
}

export interface DashboardDataLoader {
  current(): DashboardData;
  /** The shift whose data is shown; a new id starts from `loading` with a fresh load. */
  setShift(shiftId: string | null): void;
  /** Reloads the current shift's data; resolves when this load has ended. */
  reload(): Promise<void>;
}

/**
 * Holds the console's data and applies only the answer of the newest load started: an older
 * load that ends after a newer one started is dropped, so fresh lists are never overwritten.
 */
export function createDashboardDataLoader(
  get: Get,
  onChange: (data: DashboardData) => void,
): DashboardDataLoader {
  let data = emptyDashboardData();
  let shiftId: string | null = null;
  const sequence = createLoadSequence();

  const update = (next: DashboardData) => {
    data = next;
    onChange(next);
  };

  async function reload(): Promise<void> {
    if (shiftId === null) return;
    const ticket = sequence.start();
    update({ ...data, loading: true, error: "" });
    try {
      const answers = await fetchDashboardData(get, shiftId);
      if (!sequence.isLatest(ticket)) return;
      const lists = keepUnchangedLists(data.lists, answers.lists);
      markDataApplied();
      update({
        ...data,
        ...answers,
        lists,
        openProblems: answers.openProblems ?? data.openProblems,
        returnedProblems: answers.returnedProblems ?? data.returnedProblems,
        status: "ready",
        loading: false,
        error: "",
      });
    } catch (error) {
      if (!sequence.isLatest(ticket)) return;
      update({
        ...data,
        status: data.status === "ready" ? "ready" : "error",
        loading: false,
        // Only pt-BR sentences meant for the operator are shown; anything else gets the page's.
        error:
          error instanceof ApiError || error instanceof RecordFormatError
            ? userErrorText(error, DATA_LOAD_FAILED_TEXT)
            : DATA_LOAD_FAILED_TEXT,
      });
    }
  }

  return {
    current: () => data,
    setShift(next) {
      if (next === shiftId) return;
      shiftId = next;
      sequence.invalidate();
      update(emptyDashboardData());
      void reload();
    },
    reload,
  };
}
