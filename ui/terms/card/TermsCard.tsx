import { useCallback, useId, useState } from "react";
import { Button } from "../../frame/controls/Button";
import { TERMS_SHORT_TITLE } from "../messages";
import { termsCardView } from "./termsCardState";
import { TermsReaderDialog } from "./TermsReaderDialog";
import { useTermsCardRead } from "./useTermsCardRead";

/** Whether and by whom the store accepted the data-use terms; anyone may read them. */
export function TermsCard() {
  const titleId = useId();
  const { state, retry } = useTermsCardRead();
  const [readerOpen, setReaderOpen] = useState(false);
  const closeReader = useCallback(() => {
    setReaderOpen(false);
  }, []);
  const view = termsCardView(state);
  const warning = view.tone === "warning";

  return (
    <section className={warning ? "card card--warning" : "card"} aria-labelledby={titleId}>
      <div className="card__header">
        <h2 id={titleId} className="card__title">
          {TERMS_SHORT_TITLE}
        </h2>
        <div>
          {view.action === "read" && (
            <Button
              variant="secondary"
              size="small"
              onClick={() => {
                setReaderOpen(true);
              }}
            >
              Ler termo
            </Button>
          )}
          {view.action === "retry" && (
            <Button variant="secondary" size="small" onClick={retry}>
              Tentar novamente
            </Button>
          )}
        </div>
      </div>
      {state.phase === "loading" && (
        <p className="card__note" role="status">
          Carregando…
        </p>
      )}
      {view.status !== null && view.tone !== null && (
        <p
          className={`settings-status--${view.tone}`}
          role={view.tone === "danger" ? "alert" : undefined}
        >
          {view.status}
        </p>
      )}
      {readerOpen && <TermsReaderDialog showsText={view.readerShowsText} onClose={closeReader} />}
    </section>
  );
}
