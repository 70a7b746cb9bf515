import { useCallback, useState } from "react";
import { useConfirm } from "../../frame/confirm/ConfirmProvider";
import { api } from "../../service/api";
import { normalizeShift } from "../records/normalize";
import type { Shift } from "../records/types";
import { openFailureOutcome, OPEN_SHIFT_CONFIRM } from "./openShift";

export interface OpenShiftHooks {
  /** The shift the service opened becomes the page's shift. */
  adopt: (shift: Shift) => void;
  /** Another device opened one first: read it in `refresh` mode. */
  rereadShift: () => Promise<void>;
  reloadHeld: () => Promise<unknown>;
}

/** "Abrir turno": confirmation, POST /shift/open, and what a refusal turns into. */
export function useOpenShift({ adopt, rereadShift, reloadHeld }: OpenShiftHooks) {
  const confirm = useConfirm();
  const [opening, setOpening] = useState(false);
  const [error, setError] = useState("");
  const open = useCallback(async () => {
    if (!(await confirm(OPEN_SHIFT_CONFIRM))) return;
    setOpening(true);
    setError("");
    let opened: Shift;
    try {
      opened = normalizeShift(await api.post("/shift/open"));
    } catch (failure) {
      setOpening(false);
      const outcome = openFailureOutcome(failure);
      if (outcome.kind === "reread") await rereadShift();
      else setError(outcome.text);
      return;
    }
    setOpening(false);
    adopt(opened);
    await reloadHeld();
  }, [adopt, confirm, reloadHeld, rereadShift]);
  return { opening, error, open };
}
