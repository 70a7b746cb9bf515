import { useRef } from "react";
import type { Order } from "../../records/types";
import { DotsMenuButton } from "../menu/DotsMenuButton";
import { FloatingMenu } from "../menu/FloatingMenu";
import { ORDER_MENU_SIDE } from "../menu/floatingMenuPlace";
import { ORDER_MENU_LABELS, type OrderMenuItem } from "../routeUnits";

/** What a route card asks of its column about order menus; one object shared by every card. */
export interface OrderMenuActions {
  /** Opens or closes the order's menu; does nothing while the channel is not connected. */
  toggle: (orderId: string) => void;
  close: () => void;
  choose: (order: Order, item: OrderMenuItem) => void;
}

export interface OrderMenuProps {
  order: Order;
  items: OrderMenuItem[];
  open: boolean;
  actions: OrderMenuActions;
}

/** The "⋯" of an order on a route card; nothing is drawn when it offers nothing. */
export function OrderMenu({ order, items, open, actions }: OrderMenuProps) {
  const anchorRef = useRef<HTMLSpanElement>(null);
  if (items.length === 0) return null;
  return (
    <>
      <DotsMenuButton
        tooltip="Mais opções do pedido"
        expanded={open}
        anchorRef={anchorRef}
        onPress={() => {
          actions.toggle(order.id);
        }}
      />
      {open && (
        <FloatingMenu
          label="Mais opções do pedido"
          items={items.map((item, index) => ({
            key: item,
            label: ORDER_MENU_LABELS[item],
            tone: item === "cancel" ? "danger" : "info",
            divided: index > 0,
          }))}
          anchorRef={anchorRef}
          side={ORDER_MENU_SIDE}
          onChoose={(item) => {
            actions.choose(order, item);
          }}
          onClose={actions.close}
        />
      )}
    </>
  );
}
