import { useState } from "react";
import { StatusPill } from "../../dispatch/pending/card/StatusPill";
import { useInformAcceptedInGestor } from "../../dispatch/held/useInformAcceptedInGestor";
import { addressLine, cardReference } from "../../dispatch/records/orderText";
import { Button } from "../../frame/controls/Button";
import { supportTrail } from "../../frame/supportTrail";
import { PaymentBadge } from "../../orders/money/PaymentBadge";
import { api } from "../../service/api";
import { useActionRegistry } from "../../service/useActionRegistry";
import {
  CARD_ACTION_TIMEOUT_MS,
  GESTOR_LABEL,
  GESTOR_RUNNING_LABEL,
  READY_LABEL,
  READY_RUNNING_LABEL,
} from "./actionTexts";
import { ifoodCardView } from "./cardView";
import type { IfoodOrderView } from "./ifoodOrderView";
import { sendReadyNotice } from "./readyNotice";

export interface IfoodOrderCardProps {
  order: IfoodOrderView;
  selected: boolean;
  /** The page clock for the two-minute rule (epoch ms). */
  now: number;
  onToggle: (orderId: string) => void;
  /** The page reloads after every attempt. */
  onChanged: () => unknown;
}

const orderPath = (order: IfoodOrderView, action: string) =>
  `/order/${encodeURIComponent(order.id)}/${action}`;

/** One iFood order of the shift; a click selects it for the details panel. */
export function IfoodOrderCard({ order, selected, now, onToggle, onChanged }: IfoodOrderCardProps) {
  const registry = useActionRegistry();
  const gestor = useInformAcceptedInGestor(registry, onChanged);
  const [readyError, setReadyError] = useState("");
  const view = ifoodCardView(order, registry, { selected, now });
  const reference = cardReference(order);
  const toggle = () => {
    onToggle(order.id);
  };
  const informAccepted = () =>
    void gestor.inform(order.id, () =>
      api.post(orderPath(order, "gestor-accepted"), undefined, {
        timeoutMs: CARD_ACTION_TIMEOUT_MS,
      }),
    );
  const notifyReady = () =>
    void sendReadyNotice(
      {
        registry,
        send: () =>
          api.post(orderPath(order, "ifood-ready"), undefined, {
            timeoutMs: CARD_ACTION_TIMEOUT_MS,
          }),
        setError: setReadyError,
        recordTap: (label) => {
          supportTrail.tap(label);
        },
        onChanged,
      },
      order.id,
    );
  const acceptError = gestor.errorOf(order.id);

  return (
    <article className="ifood-card-slot" aria-label={reference ?? (addressLine(order) || "Pedido")}>
      <div
        role="button"
        tabIndex={0}
        aria-pressed={selected}
        className={`ifood-card ifood-card--${view.frame}`}
        onClick={toggle}
        onKeyDown={(event) => {
          if (event.target !== event.currentTarget) return;
          if (event.key !== "Enter" && event.key !== " ") return;
          event.preventDefault();
          toggle();
        }}
      >
        <div className="ifood-card__head">
          <span
            className={
              view.cancelled
                ? "ifood-card__title ifood-card__title--cancelled"
                : "ifood-card__title"
            }
          >
            {reference !== null && <span className="ifood-card__reference">{reference}</span>}
            <span>{addressLine(order)}</span>
          </span>
          {order.hasDrink && <StatusPill kind="drink">Bebida</StatusPill>}
        </div>
        {order.neighborhood !== "" && <p className="ifood-card__muted">{order.neighborhood}</p>}
        <div className="ifood-card__badges">
          {view.fulfillment !== null && (
            <StatusPill kind="fulfillment">{view.fulfillment}</StatusPill>
          )}
          <PaymentBadge order={order} />
          {view.badges.map((badge) => (
            <StatusPill key={badge.key} tone={badge.tone}>
              {badge.text}
            </StatusPill>
          ))}
        </div>
        {order.motoboyName !== null && (
          <p className="ifood-card__line">
            <span className="ifood-card__muted">Motoboy</span> {order.motoboyName}
          </p>
        )}
        {view.readyText !== null && <p className="ifood-card__line">{view.readyText}</p>}
      </div>
      {view.concludedStrip !== null && <p className="ifood-card__strip">{view.concludedStrip}</p>}
      {view.gestor !== null && (
        <div className="ifood-card__actions">
          <p className={view.gestor.accepted ? "ifood-card__line" : "ifood-card__warning"}>
            {view.gestor.text}
          </p>
          {view.gestor.showButton && (
            <Button size="small" variant="secondary" disabled={view.busy} onClick={informAccepted}>
              {view.gestor.sending ? GESTOR_RUNNING_LABEL : GESTOR_LABEL}
            </Button>
          )}
          {acceptError !== "" && (
            <p className="ifood-card__error" role="alert">
              {acceptError}
            </p>
          )}
        </div>
      )}
      {view.showReadyButton && (
        <div className="ifood-card__actions">
          <Button size="small" disabled={view.busy} onClick={notifyReady}>
            {view.readySending ? READY_RUNNING_LABEL : READY_LABEL}
          </Button>
          {readyError !== "" && (
            <p className="ifood-card__error" role="alert">
              {readyError}
            </p>
          )}
        </div>
      )}
    </article>
  );
}
