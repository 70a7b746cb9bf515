import { Button } from "../../../frame/controls/Button";
import { chosenCountText } from "../../grouping/groupTexts";

export interface GroupingFooterProps {
  count: number;
  connected: boolean;
  sending: boolean;
  onCancel: () => void;
  onGroup: () => void;
}

/** The footer while grouping: how many are chosen, and the way out either way. */
export function GroupingFooter({
  count,
  connected,
  sending,
  onCancel,
  onGroup,
}: GroupingFooterProps) {
  return (
    <footer className="pending-footer grouping-footer">
      <p className="grouping-footer__text">
        <span>Marque os pedidos do mesmo cliente.</span>
        <span className="grouping-footer__count">{chosenCountText(count)}</span>
      </p>
      <div className="pending-footer__row">
        <Button variant="secondary" size="small" onClick={onCancel}>
          Cancelar
        </Button>
        <Button
          variant="primary"
          fullWidth
          disabled={count < 2 || !connected || sending}
          onClick={onGroup}
        >
          {`Agrupar (${count})`}
        </Button>
      </div>
    </footer>
  );
}
