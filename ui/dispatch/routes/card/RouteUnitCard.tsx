import { memo } from "react";
import { OrderTitle } from "../../pending/card/OrderTitle";
import { StatusPill } from "../../pending/card/StatusPill";
import { cardReference, neighbourhoodLine } from "../../records/orderText";
import type { Order } from "../../records/types";
import {
  concludedOnIfoodOnly,
  isMarkable,
  orderMenuItems,
  type RouteUnitView,
} from "../routeUnits";
import { IfoodNotice } from "./IfoodNotice";
import { OrderMenu, type OrderMenuActions } from "./OrderMenu";
import { sameCardProps } from "./sameCardProps";
import { StopBadge } from "./StopBadge";
import { unitPills } from "./unitPills";
import "../../cardsAndMenus.css";
import "./routeCard.css";

export interface RouteUnitCardProps {
  unit: RouteUnitView;
  /** Out for delivery: next stop, markable orders and iFood notices apply. */
  dispatched: boolean;
  /** Some unit of the route has a stop number, so every row keeps a badge column. */
  badges: boolean;
  highlighted: boolean;
  connected: boolean;
  problemOrderIds: ReadonlySet<string>;
  openMenuOrderId: string | null;
  menuActions: OrderMenuActions;
  /** Opens the mark-delivered dialog for a markable order. */
  onMark: (order: Order) => void;
}

/**
 * One delivery unit of a route: its stop, its pills, its orders and their menus. Memoised: the
 * unit views of an unchanged route are the same objects after a reload.
 */
export const RouteUnitCard = memo(function RouteUnitCard(props: RouteUnitCardProps) {
  const { unit, dispatched, problemOrderIds, connected } = props;
  const [first, ...others] = unit.orders;
  if (first === undefined) return null;
  const grouped = others.length > 0;

  const menu = (order: Order) => (
    <OrderMenu
      order={order}
      items={orderMenuItems(order, dispatched, problemOrderIds)}
      open={props.openMenuOrderId === order.id}
      actions={props.menuActions}
    />
  );
  const ifoodNotice = (order: Order) =>
    dispatched &&
    concludedOnIfoodOnly(order) && (
      <IfoodNotice
        connected={connected}
        onMark={
          isMarkable(order, problemOrderIds)
            ? () => {
                props.onMark(order);
              }
            : undefined
        }
      />
    );

  const classes = ["route-unit"];
  if (dispatched && unit.concludedOnIfood) classes.push("route-unit--ifood");
  if (props.highlighted) classes.push("route-unit--highlighted");
  return (
    <article
      className={classes.join(" ")}
      data-order-ids={unit.orders.map((order) => order.id).join(" ")}
      aria-label={cardReference(first) ?? "Pedido sem número"}
    >
      {grouped && (
        <div className="route-unit__group-head">{`${unit.orders.length} pedidos · mesmo endereço`}</div>
      )}
      <div className="route-unit__main">
        {props.badges ? (
          <StopBadge stopNumber={unit.stopNumber} next={unit.next} />
        ) : (
          !dispatched && <span className="route-unit__spacer" aria-hidden="true" />
        )}
        <div className="route-unit__body">
          <div className="route-unit__pills">
            {unitPills(first, { next: unit.next, withGestor: !dispatched }).map((pill) => (
              <StatusPill key={pill.key} kind={pill.kind} tone={pill.tone}>
                {pill.text}
              </StatusPill>
            ))}
          </div>
          <div className="route-unit__title">
            <OrderTitle order={first} />
          </div>
          <div className="route-unit__second">{neighbourhoodLine(first)}</div>
          {ifoodNotice(first)}
        </div>
        {menu(first)}
      </div>
      {grouped && (
        <ul className="route-unit__members">
          {others.map((member) => (
            <li key={member.id}>
              <div className="route-unit__member-line">
                {!dispatched && member.dispatchedByGestor && (
                  <StatusPill kind="gestor">Despachado pelo Gestor</StatusPill>
                )}
                <OrderTitle order={member} />
                {menu(member)}
              </div>
              {ifoodNotice(member)}
            </li>
          ))}
        </ul>
      )}
    </article>
  );
}, sameCardProps);
