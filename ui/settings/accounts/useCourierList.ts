import { useCallback, useState } from "react";
import type { StoreCourier } from "./accountTypes";

type Change = (current: readonly StoreCourier[]) => readonly StoreCourier[];

export type ChangeCourierList = (apply: Change) => void;

interface Local {
  /** The page's list this local one was made from; a newer page list replaces it. */
  from: readonly StoreCourier[];
  list: readonly StoreCourier[];
}

/**
 * The courier list both cards show: the page's, until a removal trims it here and refreshes it
 * without reloading the page.
 */
export function useCourierList(
  couriers: readonly StoreCourier[],
): [readonly StoreCourier[], ChangeCourierList] {
  const [local, setLocal] = useState<Local | null>(null);
  const list = local !== null && local.from === couriers ? local.list : couriers;

  const change = useCallback(
    (apply: Change) => {
      setLocal((current) => {
        const base = current !== null && current.from === couriers ? current.list : couriers;
        return { from: couriers, list: apply(base) };
      });
    },
    [couriers],
  );
  return [list, change];
}
