import { Button } from "../../../frame/controls/Button";
import type { FinishedOrder } from "../../data/dashboardLists";
import { holdsOrder } from "../routeUnits";
import { DeliveredCard } from "./DeliveredCard";
import { FinishedCounts } from "./FinishedCounts";
import { deliveryPhotoAvailable, type FinishedCounts as Counts } from "./finishedList";
import "./delivered.css";

export interface DeliveredViewProps {
  finishedOrders: readonly FinishedOrder[];
  counts: Counts;
  gonePhotos: ReadonlySet<string>;
  highlightedOrderId: string | null;
  openMenuId: string | null;
  onToggleMenu: (orderId: string) => void;
  onCloseMenu: () => void;
  onViewPhoto: (order: FinishedOrder) => void;
  onBack: () => void;
}

/** Every finished order of the shift, in list order. */
export function DeliveredView(props: DeliveredViewProps) {
  const { finishedOrders } = props;
  return (
    <section className="routes-column" aria-label="Entregues">
      <header className="routes-column__header">
        <h2 className="routes-column__title">Entregues</h2>
        <FinishedCounts counts={props.counts} />
        <Button
          variant="secondary"
          size="small"
          className="routes-column__back"
          onClick={props.onBack}
        >
          Em rota
        </Button>
      </header>
      <div className="routes-column__body">
        {finishedOrders.length === 0 ? (
          <div className="routes-column__empty">
            <EmptyIllustration />
            <p>Nenhum pedido entregue.</p>
            <p className="routes-column__hint">Pedidos entregues no turno aparecem aqui.</p>
          </div>
        ) : (
          finishedOrders.map((order) => (
            <DeliveredCard
              key={order.id}
              order={order}
              photoAvailable={deliveryPhotoAvailable(order, props.gonePhotos)}
              highlighted={holdsOrder([order], props.highlightedOrderId)}
              menuOpen={props.openMenuId === order.id}
              onToggleMenu={props.onToggleMenu}
              onCloseMenu={props.onCloseMenu}
              onViewPhoto={props.onViewPhoto}
            />
          ))
        )}
      </div>
    </section>
  );
}

export function EmptyIllustration() {
  return (
    <svg
      width={56}
      height={56}
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      strokeWidth={1.2}
      aria-hidden="true"
    >
      <circle cx="6" cy="17" r="3" />
      <circle cx="18" cy="17" r="3" />
      <path d="M9 17h6M6 14l3-6h5l4 9M13 8h3" />
    </svg>
  );
}
