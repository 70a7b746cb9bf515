import { Button } from "../../frame/controls/Button";
import type { IfoodErrorNotice } from "./ifoodErrorNotice";
import "./ifoodNotice.css";

export interface IfoodNoticeBoxProps {
  notice: IfoodErrorNotice;
  /** Offered as "Tentar novamente" when the notice is retryable. */
  onRetry?: () => void;
}

/** A failure of the iFood stores page, in its tone, with a retry where it may help. */
export function IfoodNoticeBox({ notice, onRetry }: IfoodNoticeBoxProps) {
  return (
    <div
      className={`ifood-notice ifood-notice--${notice.tone}`}
      role={notice.tone === "info" ? "status" : "alert"}
    >
      <p className="ifood-notice__title">{notice.title}</p>
      <p className="ifood-notice__message">{notice.message}</p>
      {onRetry !== undefined && notice.retryable && (
        <Button variant="secondary" size="small" className="ifood-notice__retry" onClick={onRetry}>
          Tentar novamente
        </Button>
      )}
    </div>
  );
}
