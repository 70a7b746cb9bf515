import { useRef, useState } from "react";
import { useConfirm } from "../../../frame/confirm/ConfirmProvider";
import { normalizeList, normalizeMotoboy } from "../../../dispatch/records/normalize";
import { api } from "../../../service/api";
import type { StoreCourier } from "../accountTypes";
import { failureText } from "../failureText";
import type { ChangeCourierList } from "../useCourierList";
import { REMOVE_FAILED_TEXT, removalQuestion, withoutCourier } from "./courierRemoval";

/**
 * Removes one courier at a time. A success trims the list at once and then asks the service for
 * the fresh list; that refresh may fail without harm, the trimmed list is right meanwhile.
 */
export function useCourierRemoval(changeList: ChangeCourierList) {
  const confirm = useConfirm();
  const [removingId, setRemovingId] = useState<string | null>(null);
  const [error, setError] = useState<string | null>(null);
  // A refresh answer older than a later change of the list must not bring a removed courier back.
  const changes = useRef(0);

  const remove = async (courier: StoreCourier) => {
    if (removingId !== null) return;
    if (!(await confirm(removalQuestion(courier)))) return;
    setRemovingId(courier.id);
    setError(null);
    try {
      await api.post(`/motoboy/${encodeURIComponent(courier.id)}/remove`);
    } catch (failure) {
      setError(failureText(failure, REMOVE_FAILED_TEXT));
      setRemovingId(null);
      return;
    }
    changes.current += 1;
    const refreshFor = changes.current;
    changeList((current) => withoutCourier(current, courier.id));
    setRemovingId(null);
    try {
      const fresh = normalizeList(
        await api.get("/motoboy/store"),
        normalizeMotoboy,
        "a lista de motoboys",
      );
      if (refreshFor === changes.current) changeList(() => fresh);
    } catch {
      // The list trimmed above stays; the next page load brings the service's list.
    }
  };

  return { removingId, error, remove };
}
