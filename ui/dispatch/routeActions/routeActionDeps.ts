import type { Confirm } from "../../frame/confirm/ConfirmProvider";
import type { ActionRegistry } from "../../service/ActionRegistry";
import { api } from "../../service/api";
import { actionFailureText, type ActionTexts } from "../pending/actions/failureTexts";
import { routeActionKey, routeCommandPath } from "./routeActionTexts";

/** What every route action works with: the page's dialogs, registry, data reload and notice. */
export interface RouteActionDeps {
  confirm: Confirm;
  registry: ActionRegistry;
  reload: () => Promise<void> | void;
  /** Reloads the data first, then shows the failure in the dashboard's notice. */
  showFailureNotice: (title: string, error: unknown) => Promise<void> | void;
}

export type RouteCommand = "dispatch" | "cancel" | "complete";

/**
 * Sends a route command once at a time per route; `before` runs inside the registry slot (a
 * dialog there keeps a second press out) and may call the command off by answering false.
 */
export async function runRouteCommand(
  deps: RouteActionDeps,
  routeId: string,
  command: RouteCommand,
  texts: ActionTexts,
  before: () => Promise<boolean> = () => Promise.resolve(true),
): Promise<void> {
  const outcome = await deps.registry.run(routeActionKey(routeId), command, async () => {
    if (!(await before())) return false;
    await api.patch(routeCommandPath(routeId, command));
    return true;
  });
  if (outcome.status === "ok") {
    if (outcome.value) await deps.reload();
  } else if (outcome.status === "failed") {
    // The notice reloads first, so a command that got no answer shows whether it happened.
    await deps.showFailureNotice(texts.title, new Error(actionFailureText(outcome.error, texts)));
  }
}
