import { supportTrail } from "../../frame/supportTrail";
import type { RouteEntry } from "../data/dashboardLists";
import { forceDispatchConfirm } from "./forceDispatchConfirm";
import { runRouteCommand, type RouteActionDeps } from "./routeActionDeps";
import { FORCE_DISPATCH_TEXTS } from "./routeActionTexts";

/**
 * "Forçar despacho" of a waiting route: the route's registry slot is held from the question to
 * the end of the request, so a second press meanwhile does nothing.
 */
export async function forceDispatch(deps: RouteActionDeps, route: RouteEntry): Promise<void> {
  supportTrail.tap("Forçar despacho");
  await runRouteCommand(deps, route.id, "dispatch", FORCE_DISPATCH_TEXTS, () =>
    deps.confirm(forceDispatchConfirm(route)),
  );
}
