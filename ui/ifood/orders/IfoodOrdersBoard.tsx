import { useState } from "react";
import { useTwoMinuteClock } from "../../dispatch/held/useTwoMinuteClock";
import {
  CancellationRequestDialog,
  type CancellationTarget,
} from "../cancellation/CancellationRequestDialog";
import {
  heldCancellationEndpoints,
  orderCancellationEndpoints,
  type CancellationEndpoints,
} from "../cancellation/cancellationState";
import { IfoodOrderDetailsPanel } from "../details/IfoodOrderDetailsPanel";
import { columnItems, IFOOD_ORDER_COLUMNS, selectedOrder, twoMinuteWatch } from "./columns";
import { OrderColumn } from "./OrderColumn";
import type { IfoodOrdersData } from "./useIfoodOrdersData";

interface DialogTarget {
  order: CancellationTarget;
  endpoints: CancellationEndpoints;
}

/** The five stage columns, the selected order's details and the cancellation request over them. */
export function IfoodOrdersBoard({
  data,
  connected,
}: {
  data: IfoodOrdersData;
  connected: boolean;
}) {
  const { lists, reload } = data;
  const [selectedId, setSelectedId] = useState<string | null>(null);
  const [target, setTarget] = useState<DialogTarget | null>(null);
  const now = useTwoMinuteClock(twoMinuteWatch(lists.orders, lists.held));
  const items = columnItems(lists.orders, lists.held);
  const toggle = (orderId: string) => {
    setSelectedId((current) => (current === orderId ? null : orderId));
  };
  return (
    <>
      <div className="ifood-board">
        <div className="ifood-board__columns">
          {IFOOD_ORDER_COLUMNS.map((column) => (
            <OrderColumn
              key={column.key}
              column={column}
              items={items[column.key]}
              selectedId={selectedId}
              now={now}
              onToggle={toggle}
              onChanged={reload}
              onRequestHeldCancellation={(order) => {
                setTarget({ order, endpoints: heldCancellationEndpoints(order.id) });
              }}
            />
          ))}
        </div>
        <IfoodOrderDetailsPanel
          order={selectedOrder(lists.orders, selectedId)}
          connected={connected}
          onRequestCancellation={(order) => {
            setTarget({ order, endpoints: orderCancellationEndpoints(order.id) });
          }}
        />
      </div>
      {target !== null && (
        <CancellationRequestDialog
          order={target.order}
          endpoints={target.endpoints}
          onClose={() => {
            setTarget(null);
          }}
          onSent={reload}
          onFailed={reload}
        />
      )}
    </>
  );
}
