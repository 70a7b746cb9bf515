import { useCallback } from "react";
import { useConfirm } from "../../../frame/confirm/ConfirmProvider";
import type { ActionRegistry } from "../../../service/ActionRegistry";
import { api } from "../../../service/api";
import { classifyGroup, groupConfirmOptions } from "../../grouping/groupConfirm";
import { sameGrouping, type Grouping, type GroupingState } from "../../grouping/groupingState";
import { GROUP_TEXTS, UNGROUP_TEXTS } from "../../grouping/groupTexts";
import type { Order } from "../../records/types";
import { actionFailureText, type ActionTexts } from "../actions/failureTexts";

/** Only one group request at a time: a second press while one runs does nothing. */
export const GROUP_KEY = "order-group";
export const ungroupKey = (groupId: string) => `order-ungroup:${groupId}`;

interface GroupActionDeps {
  registry: ActionRegistry;
  reload: () => Promise<void> | void;
  showFailureNotice: (title: string, error: unknown) => Promise<void> | void;
}

/** Forming and undoing groups; every write reloads the data or shows the failure notice. */
export function useGroupActions({ registry, reload, showFailureNotice }: GroupActionDeps) {
  const confirm = useConfirm();

  const send = useCallback(
    async (key: string, texts: ActionTexts, request: () => Promise<unknown>) => {
      const outcome = await registry.run(key, "write", request);
      if (outcome.status === "failed") {
        await showFailureNotice(texts.title, new Error(actionFailureText(outcome.error, texts)));
      }
      return outcome.status === "ok";
    },
    [registry, showFailureNotice],
  );

  /**
   * Sends the grouping shown: at once when every order is at the anchor's place, else after the
   * operator's yes, and then only if the grouping did not change while the question was open
   * (`current` reads the grouping of that moment). `end` runs once the group was formed.
   */
  const group = useCallback(
    async (
      shown: Grouping,
      pending: readonly Order[],
      current: () => GroupingState,
      end: () => void,
    ) => {
      const anchor = pending.find((order) => order.id === shown.anchorId);
      if (anchor === undefined || shown.ids.length < 2) return;
      const orderIds = [...shown.ids];
      const question = groupConfirmOptions(
        classifyGroup(anchor, orderIds, pending),
        anchor,
        orderIds,
        pending,
      );
      if (question !== null) {
        if (!(await confirm(question))) return;
        if (!sameGrouping(shown, current())) return;
      }
      const body = question === null ? { orderIds } : { orderIds, force: true };
      if (await send(GROUP_KEY, GROUP_TEXTS, () => api.post("/order/group", body))) {
        end();
        await reload();
      }
    },
    [confirm, send, reload],
  );

  const ungroup = useCallback(
    async (groupId: string) => {
      const path = `/order/group/${encodeURIComponent(groupId)}`;
      if (await send(ungroupKey(groupId), UNGROUP_TEXTS, () => api.delete(path))) await reload();
    },
    [send, reload],
  );

  return { group, ungroup };
}
