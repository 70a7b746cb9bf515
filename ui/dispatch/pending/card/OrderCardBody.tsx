import { PaymentBadge } from "../../../orders/money/PaymentBadge";
import type { Lateness } from "../../records/lateness";
import { neighbourhoodLine } from "../../records/orderText";
import type { Order } from "../../records/types";
import { cardPills } from "./cardPills";
import { LatenessLabel } from "./LatenessMark";
import { OrderTitle } from "./OrderTitle";
import { PhoneChip } from "./PhoneChip";
import { RetryPillIcon } from "./pillIcons";
import { StatusPill } from "./StatusPill";
import "../../cardsAndMenus.css";
import "./orderCard.css";

export interface OrderCardBodyProps {
  order: Order;
  lateness: Lateness | null;
  /** Only what finds the printed order (a cancelled card): no pills, no phone. */
  plain?: boolean;
}

/** What every pending card shows of its order: pills, number and address, neighbourhood, phone. */
export function OrderCardBody({ order, lateness, plain = false }: OrderCardBodyProps) {
  return (
    <div className="order-card__body">
      {!plain && (
        <div className="order-card__pills">
          <PaymentBadge order={order} />
          {cardPills(order).map((pill) => (
            <StatusPill
              key={pill.key}
              kind={pill.kind}
              tone={pill.tone}
              detail={pill.detail}
              icon={pill.key === "secondTry" ? RetryPillIcon : undefined}
            >
              {pill.text}
            </StatusPill>
          ))}
        </div>
      )}
      <div className="order-card__title">
        <OrderTitle order={order} />
      </div>
      <div className="order-card__second">
        <span className="order-card__neighbourhood">{neighbourhoodLine(order)}</span>
        {lateness !== null && <LatenessLabel lateness={lateness} />}
      </div>
      {!plain && <PhoneChip phone={order.customerPhone} />}
    </div>
  );
}
