import { useEffect, useState } from "react";
import { COPY_STATUS_MS, copyStatus, type CopyStatus } from "./courierAccess";

/** The copy button's outcome, shown for a few seconds; a new copy starts the time again. */
export function useCopyStatus() {
  const [status, setStatus] = useState<CopyStatus | null>(null);

  useEffect(() => {
    if (status === null) return undefined;
    const timer = setTimeout(() => {
      setStatus(null);
    }, COPY_STATUS_MS);
    return () => {
      clearTimeout(timer);
    };
  }, [status]);

  const show = (copied: boolean) => {
    setStatus(copyStatus(copied));
  };
  return { status, show };
}
