import { useRef } from "react";
import type { FinishedOrder } from "../../data/dashboardLists";
import { OrderTitle } from "../../pending/card/OrderTitle";
import { StatusPill } from "../../pending/card/StatusPill";
import { cardReference } from "../../records/orderText";
import { missingDeliveryCode } from "../../records/predicates";
import { DotsMenuButton } from "../menu/DotsMenuButton";
import { FloatingMenu } from "../menu/FloatingMenu";
import { PHOTO_MENU_SIDE } from "../menu/floatingMenuPlace";
import { deliveredClock, finishedSecondLine } from "./finishedList";

export interface DeliveredCardProps {
  order: FinishedOrder;
  photoAvailable: boolean;
  highlighted: boolean;
  menuOpen: boolean;
  onToggleMenu: (orderId: string) => void;
  onCloseMenu: () => void;
  onViewPhoto: (order: FinishedOrder) => void;
}

const PHOTO_MENU = [{ key: "photo", label: "Ver foto" }] as const;

/** One finished order of the shift; its photo menu works offline too. */
export function DeliveredCard(props: DeliveredCardProps) {
  const { order } = props;
  const anchorRef = useRef<HTMLSpanElement>(null);
  const clock = deliveredClock(order);
  const cancelled = order.status === "CANCELLED";
  return (
    <article
      className={`delivered-card${props.highlighted ? " delivered-card--highlighted" : ""}`}
      data-order-ids={order.id}
      aria-label={cardReference(order) ?? "Pedido sem número"}
    >
      <div className="delivered-card__main">
        <div className="delivered-card__body">
          <div className="route-unit__pills">
            {cancelled && <StatusPill kind="cancelled">Cancelado</StatusPill>}
            {!cancelled && order.status === "DELIVERED" && clock !== null && (
              <StatusPill kind="delivered">{`Entregue às ${clock}`}</StatusPill>
            )}
            {props.photoAvailable && <StatusPill kind="withPhoto">Com foto</StatusPill>}
            {missingDeliveryCode(order) && <StatusPill tone="warning">Sem código</StatusPill>}
          </div>
          <div className="route-unit__title">
            <OrderTitle order={order} />
          </div>
          <div className="route-unit__second">{finishedSecondLine(order)}</div>
          {order.deliveryMarkedByIfood && (
            <p className="delivered-card__muted">Confirmado pelo iFood</p>
          )}
        </div>
        {props.photoAvailable && (
          <DotsMenuButton
            tooltip="Mais opções do pedido"
            expanded={props.menuOpen}
            anchorRef={anchorRef}
            onPress={() => {
              props.onToggleMenu(order.id);
            }}
          />
        )}
      </div>
      {props.photoAvailable && props.menuOpen && (
        <FloatingMenu
          label="Mais opções do pedido"
          items={PHOTO_MENU}
          anchorRef={anchorRef}
          side={PHOTO_MENU_SIDE}
          onChoose={() => {
            props.onViewPhoto(order);
          }}
          onClose={props.onCloseMenu}
        />
      )}
    </article>
  );
}
