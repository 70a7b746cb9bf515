import { supportTrail } from "../../frame/supportTrail";
import type { RouteEntry } from "../data/dashboardLists";
import { runRouteCommand, type RouteActionDeps } from "./routeActionDeps";
import { UNDO_ROUTE_TEXTS } from "./routeActionTexts";
import { undoRouteDialog } from "./undoRouteConfirm";

export interface UndoRouteInput {
  routeId: string;
  /** Looked up in this order: a dispatched route first, then a waiting one. */
  dispatchedRoutes: readonly RouteEntry[];
  waitingRoutes: readonly RouteEntry[];
  problemOrderIds: ReadonlySet<string>;
  /** Starts editing the route (offered when delivered orders keep it from being undone). */
  onEditRoute: (routeId: string) => void;
}

/** "Desfazer rota": its orders go back to the pending list, unless some were delivered. */
export async function undoRoute(deps: RouteActionDeps, input: UndoRouteInput): Promise<void> {
  supportTrail.tap("Desfazer rota");
  const route =
    input.dispatchedRoutes.find((entry) => entry.id === input.routeId) ??
    input.waitingRoutes.find((entry) => entry.id === input.routeId);
  if (route === undefined) return;
  const dialog = undoRouteDialog(route, input.problemOrderIds);
  const confirmed = await deps.confirm(dialog.options);
  if (!confirmed) return;
  if (dialog.kind === "blocked") {
    input.onEditRoute(route.id);
    return;
  }
  await runRouteCommand(deps, route.id, "cancel", UNDO_ROUTE_TEXTS);
}
