import { useState } from "react";
import { Button } from "../../frame/controls/Button";
import { IfoodNoticeBox } from "../errors/IfoodNoticeBox";
import type { Pause } from "../pauses/pause";
import { addressLine, operationAvailability, operationLabel, salesExplanation } from "./detailText";
import type { IfoodMerchantDetail } from "./merchants";
import { StoreStatusPill } from "./StoreStatusPill";
import { storeStatus } from "./storeStatus";
import { useMerchantDetail } from "./useMerchantDetail";

export interface StoreDetailCardProps {
  merchantId: string;
  /** Changes when the page asks the card to read again ("Atualizar"). */
  version: number;
  pauses: readonly Pause[] | null;
  endPending: boolean;
  clock: number;
  /** iFood no longer knows the store: the page reads its list again. */
  onStoreGone: () => void;
}

/** "Loja": the selected store as iFood has it, its status and what each operation can sell. */
export function StoreDetailCard(props: StoreDetailCardProps) {
  const { detail, notice, retry } = useMerchantDetail(
    props.merchantId,
    props.version,
    props.onStoreGone,
  );
  return (
    <section className="card" aria-label="Loja">
      <h2 className="card__title">Loja</h2>
      {notice !== null ? (
        <IfoodNoticeBox notice={notice} onRetry={retry} />
      ) : detail === null ? (
        <p className="stores-muted">Carregando…</p>
      ) : (
        <DetailBody detail={detail} {...props} />
      )}
    </section>
  );
}

function DetailBody({
  detail,
  pauses,
  endPending,
  clock,
}: StoreDetailCardProps & { detail: IfoodMerchantDetail }) {
  const [detailsOpen, setDetailsOpen] = useState(false);
  const status = storeStatus(
    { linked: true, open: detail.open, message: detail.message },
    pauses,
    clock,
    endPending,
  );
  const explanation =
    status.kind === "paused" || status.kind === "closed"
      ? salesExplanation(detail.operations, status.reason)
      : null;
  return (
    <>
      <div className="stores-detail__head">
        <div>
          <p className="stores-detail__name">{detail.ifood.name ?? detail.name}</p>
          <p className="stores-subtitle">Situação no iFood</p>
          {status.reason !== null && <p className="stores-muted">{status.reason}</p>}
        </div>
        <StoreStatusPill status={status} />
      </div>
      {explanation !== null && (
        <ul className="stores-explanation" aria-label="Por que a loja não vende">
          {explanation.map((entry, index) => (
            <li key={index}>
              {entry.title !== null && <p className="stores-explanation__title">{entry.title}</p>}
              {entry.subtitle !== null && <p>{entry.subtitle}</p>}
            </li>
          ))}
        </ul>
      )}
      <hr className="stores-separator" />
      <p className="stores-subtitle">Disponibilidade</p>
      {detail.operations.length === 0 ? (
        <p className="stores-muted">Nenhuma operação informada pelo iFood.</p>
      ) : (
        <ul className="stores-operations">
          {detail.operations.map((operation, index) => {
            const availability = operationAvailability(operation);
            return (
              <li key={index} className="stores-operations__row">
                <span>{operationLabel(operation)}</span>
                <span className={`stores-tone--${availability.tone}`}>{availability.text}</span>
              </li>
            );
          })}
        </ul>
      )}
      <hr className="stores-separator" />
      <Button
        variant="secondary"
        size="small"
        className="stores-detail__toggle"
        aria-expanded={detailsOpen}
        onClick={() => {
          setDetailsOpen((open) => !open);
        }}
      >
        {detailsOpen ? "Ocultar detalhes" : "Ver detalhes"}
      </Button>
      {detailsOpen && (
        <dl className="stores-facts">
          <dt>Razão social</dt>
          <dd>{detail.ifood.corporateName ?? "—"}</dd>
          {detail.ifood.description !== null && detail.ifood.description.trim() !== "" && (
            <>
              <dt>Descrição</dt>
              <dd>{detail.ifood.description}</dd>
            </>
          )}
          <dt>Endereço</dt>
          <dd>{addressLine(detail.ifood.address)}</dd>
        </dl>
      )}
    </>
  );
}
