import type { ActionRegistry } from "../../service/ActionRegistry";
import type { DashboardLists } from "../data/dashboardLists";
import type { DataStatus } from "../data/dashboardData";
import type { HeldOrder } from "../held/heldOrder";
import type { DeliveryProblem, FreeMotoboy, ShiftMotoboy } from "../records/types";

/** Where the store is, for the map; null until GET /store/me answers with both coordinates. */
export interface StorePosition {
  latitude: number;
  longitude: number;
}

/** What the console hands to its panels. */
export interface ConsolePanelProps {
  shiftId: string;
  lists: DashboardLists;
  dataStatus: DataStatus;
  onRetry: () => void;
  reload: () => Promise<void>;
  /** Writes that change orders or routes wait for the channel. */
  connected: boolean;
  /** The page clock (10 s). */
  now: number;
  registry: ActionRegistry;
  freeCouriers: FreeMotoboy[];
  roster: ShiftMotoboy[];
  heldOrders: HeldOrder[];
  showFailureNotice: (title: string, error: unknown) => Promise<void>;
  /** Open delivery problems, oldest report first. */
  openProblems: DeliveryProblem[];
  /** Problem photos found deleted while the page lives; no "Ver foto" is offered for them. */
  gonePhotoIds: ReadonlySet<string>;
  onPhotoGone: (problemId: string) => void;
  storePosition: StorePosition | null;
}
