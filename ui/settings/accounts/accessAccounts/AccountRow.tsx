import { Button } from "../../../frame/controls/Button";
import type { StoreAccount } from "../accountTypes";
import { accountBadges } from "../accountsVisibility";
import { Badges } from "../Badges";
import { accountActivationVerb } from "./accountActivation";

export interface AccountRowProps {
  account: StoreAccount;
  /** The owner's actions, given only on cashier rows. */
  actions: {
    busy: boolean;
    onSetPassword: (account: StoreAccount) => void;
    onToggleActive: (account: StoreAccount) => void;
  } | null;
}

export function AccountRow({ account, actions }: AccountRowProps) {
  return (
    <li className="accounts-row">
      <div className="accounts-row__who">
        <span className="accounts-row__name">{account.name}</span>
        <span className="accounts-row__detail">{account.email}</span>
      </div>
      <div className="accounts-row__badges">
        <Badges badges={accountBadges(account)} />
      </div>
      {actions !== null && (
        <div className="accounts-row__actions">
          <Button
            variant="secondary"
            size="small"
            onClick={() => {
              actions.onSetPassword(account);
            }}
          >
            Alterar senha
          </Button>
          <Button
            variant={account.active ? "outline" : "secondary"}
            size="small"
            disabled={actions.busy}
            onClick={() => {
              actions.onToggleActive(account);
            }}
          >
            {accountActivationVerb(account)}
          </Button>
        </div>
      )}
    </li>
  );
}
