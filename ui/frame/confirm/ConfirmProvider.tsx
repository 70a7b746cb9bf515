import { createContext, use, useCallback, useRef, useState, type ReactNode } from "react";
import { ConfirmDialog } from "./ConfirmDialog";
import type { ConfirmOptions } from "./confirmOptions";

export type Confirm = (options: ConfirmOptions) => Promise<boolean>;

const ConfirmContext = createContext<Confirm | null>(null);

interface Waiting {
  options: ConfirmOptions;
  answer: (confirmed: boolean) => void;
}

/** Lets everything inside ask the user to confirm; one confirmation is shown at a time. */
export function ConfirmProvider({ children }: { children: ReactNode }) {
  const [waiting, setWaiting] = useState<Waiting | null>(null);
  const current = useRef<Waiting | null>(null);

  const settle = useCallback((confirmed: boolean) => {
    const request = current.current;
    current.current = null;
    setWaiting(null);
    request?.answer(confirmed);
  }, []);

  const confirm = useCallback<Confirm>(
    (options) =>
      new Promise<boolean>((answer) => {
        // A request made while another is shown replaces it; the earlier one answers no.
        current.current?.answer(false);
        const request = { options, answer };
        current.current = request;
        setWaiting(request);
      }),
    [],
  );

  return (
    <ConfirmContext value={confirm}>
      {children}
      {waiting !== null && <ConfirmDialog options={waiting.options} onAnswer={settle} />}
    </ConfirmContext>
  );
}

/** The `confirm` of the surrounding ConfirmProvider: resolves true only when the user confirms. */
export function useConfirm(): Confirm {
  const confirm = use(ConfirmContext);
  if (confirm === null) throw new Error("useConfirm must be used within a ConfirmProvider");
  return confirm;
}
