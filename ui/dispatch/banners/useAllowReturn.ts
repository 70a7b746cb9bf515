import { useCallback, useReducer, useRef } from "react";
import { supportTrail } from "../../frame/supportTrail";
import { api } from "../../service/api";
import {
  allowReturnErrorText,
  allowReturnReducer,
  type AllowReturnRows,
} from "../problems/allowReturnState";

export function allowReturnPath(problemId: string): string {
  return `/order/delivery-problem/${encodeURIComponent(problemId)}/allow-return`;
}

/** The rows' "Liberar volta" requests: one at a time per problem, then the dashboard reloads. */
export function useAllowReturn(reload: () => Promise<void>): {
  rows: AllowReturnRows;
  allowReturn: (problemId: string) => Promise<void>;
} {
  const [rows, dispatch] = useReducer(allowReturnReducer, {});
  // Two presses before the next render both see an idle row; this set is never stale.
  const running = useRef(new Set<string>());

  const allowReturn = useCallback(
    async (problemId: string) => {
      if (running.current.has(problemId)) return;
      running.current.add(problemId);
      supportTrail.tap("Liberar volta");
      dispatch({ type: "sent", problemId });
      try {
        await api.post(allowReturnPath(problemId));
      } catch (error) {
        dispatch({ type: "failed", problemId, error: allowReturnErrorText(error) });
        return;
      } finally {
        running.current.delete(problemId);
      }
      dispatch({ type: "succeeded", problemId });
      await reload();
    },
    [reload],
  );

  return { rows, allowReturn };
}
