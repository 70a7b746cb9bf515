import { useCallback, useMemo, useRef, useState } from "react";

/** What a courier needs to sign in to the courier app, shown once right after registration. */
export interface CourierAccess {
  name: string;
  email: string;
  password: string;
}

/** Access data tagged with their arrival, so each new registration is told from a remount. */
export interface KeptCourierAccess extends CourierAccess {
  arrival: number;
}

/**
 * What the accounts cards keep across a reload of the settings page, which unmounts them while
 * it loads: the access data just created, the shared "show inactive" flag and whether the
 * courier list is open.
 */
export interface AccountsKeep {
  showInactive: boolean;
  setShowInactive: (show: boolean) => void;
  couriersExpanded: boolean;
  setCouriersExpanded: (expanded: boolean) => void;
  access: KeptCourierAccess | null;
  showAccess: (access: CourierAccess) => void;
  closeAccess: () => void;
  /** True once per arrival: the access panel comes into view for new data, not on every remount. */
  claimReveal: (arrival: number) => boolean;
}

/** Held by the settings page above its loading switch, so the accounts cards can unmount. */
export function useAccountsKeep(): AccountsKeep {
  const [showInactive, setShowInactive] = useState(false);
  const [couriersExpanded, setCouriersExpanded] = useState(false);
  const [access, setAccess] = useState<KeptCourierAccess | null>(null);
  const arrivals = useRef(0);
  const revealed = useRef(0);

  const showAccess = useCallback((data: CourierAccess) => {
    arrivals.current += 1;
    setAccess({ ...data, arrival: arrivals.current });
  }, []);
  const closeAccess = useCallback(() => {
    setAccess(null);
  }, []);
  const claimReveal = useCallback((arrival: number) => {
    if (revealed.current === arrival) return false;
    revealed.current = arrival;
    return true;
  }, []);

  return useMemo(
    () => ({
      showInactive,
      setShowInactive,
      couriersExpanded,
      setCouriersExpanded,
      access,
      showAccess,
      closeAccess,
      claimReveal,
    }),
    [showInactive, couriersExpanded, access, showAccess, closeAccess, claimReveal],
  );
}
