import { Button } from "../../frame/controls/Button";
import "./reconciliation.css";

export interface ReconciliationButtonProps {
  /** Something is left to reconcile (`reconciliationPending`). */
  pending: boolean;
  onOpen: () => void;
}

/** The header's "Conferência", with a green dot while something is left to reconcile. */
export function ReconciliationButton({ pending, onOpen }: ReconciliationButtonProps) {
  return (
    <span className="recon-open">
      <Button variant="secondary" size="small" onClick={onOpen}>
        Conferência
      </Button>
      {pending && <span className="recon-open__dot" aria-label="Há valores a conferir" />}
    </span>
  );
}
