import { useCallback, useEffect, useState } from "react";
import { api } from "../../service/api";
import { createIfoodOrdersLoader, INITIAL_ORDERS_STATE, type IfoodOrdersState } from "./ordersLoad";

export interface IfoodOrdersData extends IfoodOrdersState {
  reload: () => Promise<void>;
}

/** The shift's iFood orders: loaded when the shift is known, and again on every `reload`. */
export function useIfoodOrdersData(shiftId: string | null): IfoodOrdersData {
  const [state, setState] = useState<IfoodOrdersState>(INITIAL_ORDERS_STATE);
  const [loader] = useState(() => createIfoodOrdersLoader((path) => api.get(path), setState));
  const reload = useCallback(() => loader.reload(), [loader]);

  useEffect(() => {
    loader.setShift(shiftId);
  }, [loader, shiftId]);

  return { ...state, reload };
}
