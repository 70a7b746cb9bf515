import type { ActionRegistry } from "../../service/ActionRegistry";
import { MarkDeliveredDialog } from "../markDelivered/MarkDeliveredDialog";
import { CancelOrderDialog } from "../pending/cancel/CancelOrderDialog";
import type { Order } from "../records/types";
import type { MarkTarget } from "./useRouteCardDialogs";

export interface RouteCardDialogsProps {
  marking: MarkTarget | null;
  cancelling: Order | null;
  registry: ActionRegistry;
  reload: () => Promise<void>;
  onCloseMark: () => void;
  onCloseCancel: () => void;
}

/** The dialogs the order menus of route cards open. */
export function RouteCardDialogs(props: RouteCardDialogsProps) {
  const reload = () => void props.reload();
  return (
    <>
      {props.marking !== null && (
        <MarkDeliveredDialog
          order={props.marking.order}
          courierName={props.marking.courierName}
          lastInRoute={props.marking.lastInRoute}
          registry={props.registry}
          reload={reload}
          onClose={props.onCloseMark}
        />
      )}
      {props.cancelling !== null && (
        <CancelOrderDialog
          order={props.cancelling}
          registry={props.registry}
          reload={reload}
          onClose={props.onCloseCancel}
        />
      )}
    </>
  );
}
