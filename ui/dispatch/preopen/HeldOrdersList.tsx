import { displayReference } from "../records/orderText";
import { whenText } from "../data/timeText";
import { clockTime } from "../data/timeText";
import type { HeldOrder } from "../held/heldOrder";
import { heldExplanation, heldTypeCell } from "./heldList";

function HeldRow({ order, now }: { order: HeldOrder; now: number }) {
  const type = heldTypeCell(order, clockTime);
  return (
    <tr>
      <td>
        <span className={order.displayId === null ? "preopen-muted" : "preopen-mono"}>
          {displayReference(order, "alone")}
        </span>
        {order.isTest && <span className="status-pill"> Teste</span>}
      </td>
      <td>{order.receivedAt === "" ? "—" : whenText(order.receivedAt, now)}</td>
      <td>{order.neighborhood.trim() === "" ? "—" : order.neighborhood}</td>
      <td>
        <span className={`held-type held-type--${type.tone}`}>{type.label}</span>
        {type.detail !== null && <span className="held-type__detail">{type.detail}</span>}
      </td>
    </tr>
  );
}

/** "Pedidos do iFood na espera": what the service holds until a shift is open. */
export function HeldOrdersList({ held, now }: { held: readonly HeldOrder[]; now: number }) {
  return (
    <section className="preopen-block preopen-block--wide" aria-label="Pedidos do iFood na espera">
      <h2 className="preopen-block__title">
        Pedidos do iFood na espera <span className="preopen-count">{held.length}</span>
      </h2>
      {held.length === 0 ? (
        <p className="preopen-muted">Nenhum pedido do iFood na espera.</p>
      ) : (
        <>
          <p className="preopen-muted">{heldExplanation(held)}</p>
          <div className="held-table">
            <table>
              <thead>
                <tr>
                  <th>Pedido</th>
                  <th>Chegada</th>
                  <th>Bairro</th>
                  <th>Tipo</th>
                </tr>
              </thead>
              <tbody>
                {held.map((order) => (
                  <HeldRow key={order.id} order={order} now={now} />
                ))}
              </tbody>
            </table>
          </div>
        </>
      )}
    </section>
  );
}
