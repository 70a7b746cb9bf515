import { StatusPill } from "../../dispatch/pending/card/StatusPill";
import { showsCancellationRequest } from "../../dispatch/records/predicates";
import { Button } from "../../frame/controls/Button";
import { Tooltip } from "../../frame/controls/Tooltip";
import { orderPaymentLines } from "../../orders/money/paymentTexts";
import { isMissingCode, type IfoodOrderView } from "../orders/ifoodOrderView";
import { CUSTOMER_ERASED_TEXT, statusLine } from "./detailsFormat";
import { DeliveryPhotoBlock } from "./DeliveryPhotoBlock";
import { DetailRows, DetailSection } from "./DetailSection";
import { LiveIfoodBlock } from "./LiveIfoodBlock";
import {
  addressRows,
  customerRows,
  fulfillmentRows,
  headerTitle,
  historyRows,
  panelFooter,
  routeRows,
  timeRows,
} from "./panelRows";
import { useLiveDetails } from "./useLiveDetails";
import "./details.css";

export interface IfoodOrderDetailsPanelProps {
  order: IfoodOrderView | null;
  connected: boolean;
  onRequestCancellation: (order: IfoodOrderView) => void;
}

const OFFLINE_TOOLTIP = "Sem conexão com o servidor";

function PanelHeader({ order }: { order: IfoodOrderView }) {
  const cancelled = order.status === "CANCELLED";
  return (
    <header className="details-header">
      <div>
        <h2 className={cancelled ? "details-title details-title--cancelled" : "details-title"}>
          {headerTitle(order)}
        </h2>
        {order.ifoodStoreName !== null && (
          <p className="details-muted">{`Loja no iFood: ${order.ifoodStoreName}`}</p>
        )}
        <p className="details-status">{statusLine(order)}</p>
      </div>
      <div className="details-header__badges">
        {showsCancellationRequest(order) && (
          <StatusPill kind="cancellationRequested">Cancelamento solicitado</StatusPill>
        )}
        {isMissingCode(order) && <StatusPill tone="warning">Sem código</StatusPill>}
      </div>
    </header>
  );
}

function PanelFooter({
  order,
  connected,
  onRequestCancellation,
}: IfoodOrderDetailsPanelProps & { order: IfoodOrderView }) {
  const footer = panelFooter(order, connected);
  if (footer.kind === "text") return <p className="details-footer details-muted">{footer.text}</p>;
  const button = (
    <Button
      variant="danger"
      fullWidth
      disabled={footer.disabled}
      onClick={() => {
        onRequestCancellation(order);
      }}
    >
      Solicitar cancelamento
    </Button>
  );
  return (
    <div className="details-footer">
      {footer.disabled ? <Tooltip label={OFFLINE_TOOLTIP}>{button}</Tooltip> : button}
    </div>
  );
}

function OrderDetails(props: IfoodOrderDetailsPanelProps & { order: IfoodOrderView }) {
  const { order } = props;
  const { live, retry } = useLiveDetails(order.id);
  const fulfillment = fulfillmentRows(order);
  const customer = customerRows(order);
  const route = routeRows(order);
  return (
    <>
      <div className="details-body">
        <PanelHeader order={order} />
        {fulfillment !== null && (
          <DetailSection title="Atendimento">
            <DetailRows rows={fulfillment} />
            <p className="details-muted">Não entra em rota nem aparece nos Pendentes do painel.</p>
          </DetailSection>
        )}
        <DetailSection title="Endereço">
          <DetailRows rows={addressRows(order)} />
        </DetailSection>
        <DetailSection title="Cliente">
          {customer === null ? (
            <p className="details-muted">{CUSTOMER_ERASED_TEXT}</p>
          ) : (
            <DetailRows rows={customer} />
          )}
        </DetailSection>
        <DetailSection title="Dinheiro">
          {orderPaymentLines(order).map((line) => (
            <p key={line.text} className={line.total ? "details-bold" : undefined}>
              {line.text}
            </p>
          ))}
        </DetailSection>
        <LiveIfoodBlock live={live} onRetry={retry} />
        <DetailSection title="Horários">
          <DetailRows rows={timeRows(order)} />
        </DetailSection>
        {route !== null && (
          <DetailSection title="Rota e motoboy">
            <DetailRows rows={route} />
          </DetailSection>
        )}
        {order.deliveryPhotoAt !== null && (
          <DeliveryPhotoBlock
            key={order.id}
            orderId={order.id}
            displayId={order.displayId}
            photoAt={order.deliveryPhotoAt}
            takenAt={order.deliveryPhotoTakenAt}
          />
        )}
        <DetailSection title="Histórico">
          <DetailRows rows={historyRows(order)} />
        </DetailSection>
      </div>
      <PanelFooter {...props} />
    </>
  );
}

/** The selected iFood order in full, beside the columns; the entry to a cancellation request. */
export function IfoodOrderDetailsPanel(props: IfoodOrderDetailsPanelProps) {
  const { order } = props;
  return (
    <aside className="details-panel" aria-label="Detalhe do pedido">
      {order === null ? (
        <div className="details-body">
          <h2 className="details-title">Detalhe</h2>
          <p>Nenhum pedido selecionado.</p>
          <p className="details-muted">Selecione um pedido para ver os detalhes.</p>
        </div>
      ) : (
        <OrderDetails {...props} order={order} />
      )}
    </aside>
  );
}
