import { PhoneChip } from "../../../dispatch/pending/card/PhoneChip";
import { Button } from "../../../frame/controls/Button";
import { phoneDisplayText } from "../../contact/phone";
import type { StoreCourier } from "../accountTypes";
import { courierBadges } from "../accountsVisibility";
import { Badges } from "../Badges";
import { removeButtonState } from "./courierRemoval";

export interface CourierRowProps {
  courier: StoreCourier;
  removingId: string | null;
  onEdit: (courier: StoreCourier) => void;
  onRemove: (courier: StoreCourier) => void;
}

export function CourierRow({ courier, removingId, onEdit, onRemove }: CourierRowProps) {
  const removal = removeButtonState(courier.id, removingId);
  const hasPhone = phoneDisplayText(courier.phone) !== null;
  return (
    <li className="accounts-row">
      <div className="accounts-row__who">
        <span className="accounts-row__name">{courier.user.name}</span>
        <span className="accounts-row__detail">
          {hasPhone ? `${courier.user.email} ·` : courier.user.email}
          {hasPhone && <PhoneChip phone={courier.phone} />}
        </span>
      </div>
      <div className="accounts-row__badges">
        <Badges badges={courierBadges(courier)} />
      </div>
      <div className="accounts-row__actions">
        <Button
          variant="secondary"
          size="small"
          onClick={() => {
            onEdit(courier);
          }}
        >
          Editar
        </Button>
        <Button
          variant="outline"
          size="small"
          disabled={removal.disabled}
          onClick={() => {
            onRemove(courier);
          }}
        >
          {removal.label}
        </Button>
      </div>
    </li>
  );
}
