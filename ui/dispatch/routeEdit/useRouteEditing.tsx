import { useCallback, useEffect, useMemo, useReducer, useRef } from "react";
import { useConfirm } from "../../frame/confirm/ConfirmProvider";
import { supportTrail } from "../../frame/supportTrail";
import type { ActionRegistry } from "../../service/ActionRegistry";
import { api } from "../../service/api";
import { actionFailureText } from "../pending/actions/failureTexts";
import type { PanelTakeover } from "../pending/panelTakeover";
import type { Order } from "../records/types";
import { editOrders, editScope, removedOrders, type EditLists } from "./editScope";
import { routeEditReducer } from "./editState";
import { editingText } from "./editTexts";
import { removalConfirm } from "./removalConfirm";
import { removalQuestion } from "./removalTexts";
import { RouteEditFooter } from "./RouteEditFooter";
import { RouteEditList } from "./RouteEditList";
import { ROUTE_EDIT_TEXTS, routeSaveKey } from "./saveTexts";
import "./routeEdit.css";

export interface RouteEditingDeps {
  lists: EditLists;
  problemOrderIds: ReadonlySet<string>;
  connected: boolean;
  registry: ActionRegistry;
  reload: () => Promise<void>;
  showFailureNotice: (title: string, error: unknown) => Promise<void> | void;
  /** Editing starts from an empty route selection. */
  clearSelection: () => void;
}

/**
 * Route editing ("Alterar rota"): which route is edited, the ids it will hold, and the panel
 * takeover (list and footer) that shows them; null while no route is edited.
 */
export function useRouteEditing(deps: RouteEditingDeps) {
  const { lists, problemOrderIds, connected, registry, reload, showFailureNotice } = deps;
  const confirm = useConfirm();
  const [state, dispatch] = useReducer(routeEditReducer, null);

  // Every new load cleans the edit: it ends when the route left, and keeps the locked orders in.
  // The update is made only when cleaning changes something, so a reload renders the console once.
  const cleaned = useMemo(() => routeEditReducer(state, { type: "clean", lists }), [state, lists]);
  if (cleaned !== state) dispatch({ type: "clean", lists });

  // Dialogs wait for the operator while reloads go on: read the latest values after them.
  const latest = useRef({ state, lists, problemOrderIds, clearSelection: deps.clearSelection });
  useEffect(() => {
    latest.current = { state, lists, problemOrderIds, clearSelection: deps.clearSelection };
  });

  const start = useCallback((routeId: string) => {
    supportTrail.tap("Alterar rota");
    latest.current.clearSelection();
    dispatch({ type: "start", routeId, lists: latest.current.lists });
  }, []);

  const end = useCallback(() => {
    dispatch({ type: "end" });
  }, []);

  const toggle = useCallback((orderId: string) => {
    dispatch({ type: "toggle", orderId, lists: latest.current.lists });
  }, []);

  const save = useCallback(async () => {
    const before = latest.current;
    if (before.state === null) return;
    const { routeId } = before.state;
    const scope = editScope(before.lists, routeId);
    if (scope === null) return;
    const removed = removedOrders(scope, before.state.editIds);
    if (scope.dispatched && removed.length > 0) {
      const question = removalQuestion(removed, before.problemOrderIds, scope.route.courierName);
      if (!(await confirm(removalConfirm(question)))) return;
    }
    const after = latest.current.state;
    if (after === null || after.routeId !== routeId) return;
    const orderIds = [...after.editIds];
    const outcome = await registry.run(routeSaveKey(routeId), "orders", () =>
      api.put(`/route/${encodeURIComponent(routeId)}/orders`, { orderIds }),
    );
    if (outcome.status === "ok") {
      dispatch({ type: "end", routeId });
      await reload();
    } else if (outcome.status === "failed") {
      // The notice reloads first; the edit stays as the operator left it.
      await showFailureNotice(
        ROUTE_EDIT_TEXTS.title,
        new Error(actionFailureText(outcome.error, ROUTE_EDIT_TEXTS)),
      );
    }
  }, [confirm, registry, reload, showFailureNotice]);

  const routeId = state?.routeId ?? null;
  const scope = useMemo(
    () => (routeId === null ? null : editScope(lists, routeId)),
    [lists, routeId],
  );
  const editingRouteId = scope === null ? null : routeId;
  const editIds = state?.editIds;
  const saving = editingRouteId !== null && registry.isRunning(routeSaveKey(editingRouteId));

  const takeover = useMemo<PanelTakeover | null>(() => {
    if (scope === null || editIds === undefined) return null;
    return {
      list: (matches: (order: Order) => boolean) => (
        <RouteEditList
          scope={scope}
          editIds={editIds}
          problemOrderIds={problemOrderIds}
          matches={matches}
          onToggle={toggle}
        />
      ),
      footer: (
        <RouteEditFooter
          text={editingText(editOrders(scope, editIds))}
          dispatched={scope.dispatched}
          connected={connected}
          saving={saving}
          onCancel={end}
          onSave={() => void save()}
        />
      ),
    };
  }, [scope, editIds, problemOrderIds, toggle, connected, saving, end, save]);

  return { editingRouteId, start, end, takeover };
}
