import { supportTrail } from "../../frame/supportTrail";
import type { RouteEntry } from "../data/dashboardLists";
import { concludeRouteDialog } from "./concludeRouteConfirm";
import { runRouteCommand, type RouteActionDeps } from "./routeActionDeps";
import { CONCLUDE_ROUTE_TEXTS } from "./routeActionTexts";

/** "Concluir rota" of a dispatched route; refused while an order of it has an open problem. */
export async function concludeRoute(
  deps: RouteActionDeps,
  route: RouteEntry,
  problemOrderIds: ReadonlySet<string>,
): Promise<void> {
  supportTrail.tap("Concluir rota");
  const dialog = concludeRouteDialog(route, problemOrderIds);
  const confirmed = await deps.confirm(dialog.options);
  // The refusal's confirm button is disabled; nothing is ever sent from it.
  if (!confirmed || dialog.kind === "blocked") return;
  await runRouteCommand(deps, route.id, "complete", CONCLUDE_ROUTE_TEXTS);
}
