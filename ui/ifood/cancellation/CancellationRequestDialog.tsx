import { useEffect, useId } from "react";
import { addressLine, cardReference } from "../../dispatch/records/orderText";
import { Button } from "../../frame/controls/Button";
import { ModalFrame } from "../../frame/dialog/ModalFrame";
import type { ModalLook } from "../../frame/dialog/modalLooks";
import { supportTrail } from "../../frame/supportTrail";
import {
  canSubmit,
  cancellationBody,
  closeLabel,
  NOTE_MAX_LENGTH,
  type CancellationEndpoints,
  type CancellationReason,
  type CancellationState,
} from "./cancellationState";
import { useCancellationRequest } from "./useCancellationRequest";
import "./cancellation.css";

export interface CancellationTarget {
  id: string;
  displayId: string | null;
  streetName: string;
  streetNumber: string;
}

export interface CancellationRequestDialogProps {
  order: CancellationTarget;
  endpoints: CancellationEndpoints;
  onClose: () => void;
  onSent: () => unknown;
  onFailed?: () => unknown;
}

const WINDOW_NAME = "Solicitar cancelamento";

// The title block stays one piece (no gap between the title and the order's line).
const CANCELLATION_LOOK: ModalLook = {
  panel: "modal-frame__card cancellation-dialog",
  header: "cancellation-dialog__header",
  title: "modal-frame__title",
  subtitle: "cancellation-muted",
  footer: "cancellation-dialog__actions",
};

interface FormProps {
  state: CancellationState;
  reasons: readonly CancellationReason[];
  running: boolean;
  choose: (cancelCodeId: string) => void;
  writeNote: (text: string) => void;
}

function CancellationForm({ state, reasons, running, choose, writeNote }: FormProps) {
  const reasonId = useId();
  const noteId = useId();
  return (
    <div className="cancellation-form">
      <label htmlFor={reasonId} className="cancellation-form__label">
        Motivo
      </label>
      <select
        id={reasonId}
        className="text-input"
        value={state.chosen}
        disabled={running}
        onChange={(event) => {
          choose(event.target.value);
        }}
      >
        <option value="">Selecione um motivo</option>
        {reasons.map((reason) => (
          <option key={reason.cancelCodeId} value={reason.cancelCodeId}>
            {reason.description}
          </option>
        ))}
      </select>
      <label htmlFor={noteId} className="cancellation-form__label">
        Observação <span className="cancellation-muted">(opcional)</span>
      </label>
      <textarea
        id={noteId}
        className="text-input cancellation-form__note"
        rows={3}
        placeholder="Detalhe para o iFood"
        value={state.note}
        disabled={running}
        onChange={(event) => {
          writeNote(event.target.value);
        }}
      />
      <p className="cancellation-muted cancellation-form__counter">
        {state.note.length}/{NOTE_MAX_LENGTH}
      </p>
      {state.submitError !== "" && (
        <p className="cancellation-error" role="alert">
          {state.submitError}
        </p>
      )}
    </div>
  );
}

/** Asks iFood to cancel an order with one of the reasons it offers; iFood decides later. */
export function CancellationRequestDialog(props: CancellationRequestDialogProps) {
  const { order, endpoints, onClose } = props;
  const request = useCancellationRequest(endpoints, order.id, {
    onSent: props.onSent,
    onFailed: props.onFailed,
  });
  const { state, running } = request;
  const body = cancellationBody(state);
  const reference = cardReference(order);

  useEffect(() => {
    supportTrail.window(WINDOW_NAME);
  }, []);

  return (
    <ModalFrame
      title={WINDOW_NAME}
      subtitle={
        <>
          {reference !== null && <span className="cancellation-reference">{reference}</span>}
          {addressLine(order)}
        </>
      }
      look={CANCELLATION_LOOK}
      layer="beneath-questions"
      locked={running}
      onClose={onClose}
      footer={
        <>
          <Button variant="secondary" disabled={running} onClick={onClose}>
            {closeLabel(state)}
          </Button>
          {body === "form" && (
            <Button
              variant="danger"
              disabled={running || !canSubmit(state)}
              onClick={() => void request.submit()}
            >
              {running ? "Enviando…" : "Solicitar cancelamento"}
            </Button>
          )}
        </>
      }
    >
      {body === "sent" && (
        <div className="cancellation-box cancellation-box--warning" role="status">
          <strong>Solicitação enviada. Aguardando o iFood.</strong>
          <p>
            O pedido permanece na etapa atual com o selo “Cancelamento solicitado”. O cancelamento
            só é concluído após o aceite do iFood, e a resposta aparece aqui automaticamente.
          </p>
        </div>
      )}
      {body === "loading" && <p className="cancellation-pulse">Consultando motivos no iFood…</p>}
      {body === "reasonsError" && (
        <div className="cancellation-box cancellation-box--danger" role="alert">
          <strong>Não foi possível consultar o iFood.</strong>
          <p>{state.reasonsError}</p>
          <Button size="small" variant="secondary" onClick={request.retryReasons}>
            Tentar novamente
          </Button>
        </div>
      )}
      {body === "empty" && (
        <div className="cancellation-box">
          <strong>O iFood não permite cancelar este pedido.</strong>
          <p>
            O iFood não ofereceu motivos de cancelamento para este pedido. Isso ocorre quando o
            pedido já foi despachado ou concluído no iFood.
          </p>
        </div>
      )}
      {body === "form" && (
        <CancellationForm
          state={state}
          reasons={state.reasons ?? []}
          running={running}
          choose={request.choose}
          writeNote={request.writeNote}
        />
      )}
    </ModalFrame>
  );
}
