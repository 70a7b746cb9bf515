import { Button } from "../../../frame/controls/Button";
import { AlertPillIcon } from "../../pending/card/pillIcons";

/**
 * iFood says the order is concluded but the courier has not marked it; the console can mark it
 * when the order is markable (`onMark` given).
 */
export function IfoodNotice({ onMark, connected }: { onMark?: () => void; connected: boolean }) {
  return (
    <div className="ifood-notice">
      <p className="ifood-notice__text">
        {AlertPillIcon}
        <span>Concluído no iFood · falta o “Entregue” do motoboy</span>
      </p>
      {onMark !== undefined && (
        <Button variant="secondary" size="small" disabled={!connected} onClick={onMark}>
          Marcar como entregue
        </Button>
      )}
    </div>
  );
}
