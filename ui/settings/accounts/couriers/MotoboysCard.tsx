import { useId, useState } from "react";
import { Button } from "../../../frame/controls/Button";
import type { StoreCourier } from "../accountTypes";
import {
  courierListToggleLabel,
  couriersOfferInactive,
  inactiveToggleLabel,
  shownCouriers,
} from "../accountsVisibility";
import type { AccountsKeep } from "../useAccountsKeep";
import type { ChangeCourierList } from "../useCourierList";
import { CourierAccessPanel } from "./CourierAccessPanel";
import { CourierForm } from "./CourierForm";
import { CourierRow } from "./CourierRow";
import { EditMotoboyDialog } from "./EditMotoboyDialog";
import { useCourierRemoval } from "./useCourierRemoval";

export interface MotoboysCardProps {
  couriers: readonly StoreCourier[];
  changeList: ChangeCourierList;
  reload: () => void;
  keep: AccountsKeep;
}

/** The store's couriers: every user of the page registers, edits, deactivates and removes them. */
export function MotoboysCard({ couriers, changeList, reload, keep }: MotoboysCardProps) {
  const titleId = useId();
  const removal = useCourierRemoval(changeList);
  const [editing, setEditing] = useState<StoreCourier | null>(null);
  const expanded = keep.couriersExpanded;
  const shown = shownCouriers(couriers, keep.showInactive);

  return (
    <section className="card" aria-labelledby={titleId}>
      <div className="card__header">
        <h2 id={titleId} className="card__title">
          Motoboys
        </h2>
      </div>
      <div className="accounts-toggles">
        <Button
          variant="secondary"
          size="small"
          aria-expanded={expanded}
          onClick={() => {
            keep.setCouriersExpanded(!expanded);
          }}
        >
          {courierListToggleLabel(couriers)}
        </Button>
        {couriersOfferInactive(couriers, expanded) && (
          <Button
            variant="secondary"
            size="small"
            onClick={() => {
              keep.setShowInactive(!keep.showInactive);
            }}
          >
            {inactiveToggleLabel(keep.showInactive)}
          </Button>
        )}
      </div>
      {expanded && (
        <div>
          {couriers.length === 0 ? (
            <p className="card__note">Nenhum motoboy cadastrado.</p>
          ) : (
            <ul className="accounts-list" aria-label="Motoboys cadastrados">
              {shown.map((courier) => (
                <CourierRow
                  key={courier.id}
                  courier={courier}
                  removingId={removal.removingId}
                  onEdit={setEditing}
                  onRemove={(chosen) => {
                    void removal.remove(chosen);
                  }}
                />
              ))}
            </ul>
          )}
          {removal.error !== null && (
            <p className="accounts-error" role="alert">
              {removal.error}
            </p>
          )}
        </div>
      )}
      {keep.access !== null && (
        <CourierAccessPanel
          key={keep.access.arrival}
          access={keep.access}
          claimReveal={keep.claimReveal}
          onClose={keep.closeAccess}
        />
      )}
      <hr className="accounts-separator" />
      <CourierForm showAccess={keep.showAccess} reload={reload} />
      {editing !== null && (
        <EditMotoboyDialog
          courier={editing}
          onClose={() => {
            setEditing(null);
          }}
          onChanged={() => {
            setEditing(null);
            reload();
          }}
        />
      )}
    </section>
  );
}
