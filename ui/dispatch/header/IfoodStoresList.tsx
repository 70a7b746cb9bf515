import { Link } from "react-router-dom";
import type { IfoodStoreStatus } from "../records/types";
import { ifoodStoreName, ifoodStoreStatusLabel } from "./ifoodStatus";

/** One row per iFood store: its name, why it is not open, and its status pill. */
export function IfoodStoresList({ stores }: { stores: readonly IfoodStoreStatus[] }) {
  return (
    <ul className="ifood-stores">
      {stores.map((store) => (
        <li key={store.merchantId} className="ifood-stores__row">
          <span className="ifood-stores__name">
            {ifoodStoreName(store)}
            {store.open !== true && store.message !== "" && (
              <span className="ifood-stores__message">{store.message}</span>
            )}
          </span>
          <span
            className={`status-pill status-pill--${store.open === null ? "unknown" : store.open ? "open" : "closed"}`}
          >
            {ifoodStoreStatusLabel(store)}
          </span>
        </li>
      ))}
    </ul>
  );
}

export function IfoodHoursLink() {
  return (
    <Link className="ifood-stores__link" to="/lojas-ifood">
      Pausas e horários
    </Link>
  );
}
