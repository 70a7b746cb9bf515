import { useId, useState } from "react";
import { Button } from "../../../frame/controls/Button";
import type { StoreAccount, StoreCourier } from "../accountTypes";
import {
  accountsOfferInactive,
  inactiveToggleLabel,
  managesAccount,
  shownAccounts,
} from "../accountsVisibility";
import type { AccountsKeep } from "../useAccountsKeep";
import { AccountRow } from "./AccountRow";
import { CashierForm } from "./CashierForm";
import { CashierPasswordDialog } from "./CashierPasswordDialog";
import { useAccessAccounts } from "./useAccessAccounts";

export interface AccessAccountsCardProps {
  users: readonly StoreAccount[];
  /** Only to know whether any courier is inactive: the "show inactive" flag is shared. */
  couriers: readonly StoreCourier[];
  isOwner: boolean;
  reload: () => void;
  keep: AccountsKeep;
}

/** Who signs in to this console: the owner and the cashiers. */
export function AccessAccountsCard({
  users,
  couriers,
  isOwner,
  reload,
  keep,
}: AccessAccountsCardProps) {
  const titleId = useId();
  const accounts = useAccessAccounts(reload);
  const [settingPassword, setSettingPassword] = useState<StoreAccount | null>(null);

  const rowActions = {
    busy: accounts.changingId !== null,
    onSetPassword: setSettingPassword,
    onToggleActive: (account: StoreAccount) => {
      void accounts.toggleActive(account);
    },
  };

  return (
    <section className="card" aria-labelledby={titleId}>
      <div className="card__header">
        <h2 id={titleId} className="card__title">
          Contas de acesso
        </h2>
        {accountsOfferInactive(users, couriers) && (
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
      <ul className="accounts-list" aria-label="Contas de acesso">
        {shownAccounts(users, keep.showInactive).map((account) => (
          <AccountRow
            key={account.id}
            account={account}
            actions={managesAccount(account, isOwner) ? rowActions : null}
          />
        ))}
      </ul>
      {isOwner && (
        <>
          <hr className="accounts-separator" />
          <CashierForm
            values={accounts.values}
            edit={accounts.edit}
            creating={accounts.creating}
            error={accounts.error}
            onCreate={() => {
              void accounts.create();
            }}
          />
        </>
      )}
      {settingPassword !== null && (
        <CashierPasswordDialog
          account={settingPassword}
          onClose={() => {
            setSettingPassword(null);
          }}
        />
      )}
    </section>
  );
}
