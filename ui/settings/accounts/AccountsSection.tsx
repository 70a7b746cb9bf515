import { AccessAccountsCard } from "./accessAccounts/AccessAccountsCard";
import type { StoreAccount, StoreCourier } from "./accountTypes";
import { MotoboysCard } from "./couriers/MotoboysCard";
import type { AccountsKeep } from "./useAccountsKeep";
import { useCourierList } from "./useCourierList";
import "./accounts.css";

export interface AccountsSectionProps {
  users: readonly StoreAccount[];
  couriers: readonly StoreCourier[];
  isOwner: boolean;
  /** Reloads the whole settings page, which unmounts these cards while it loads. */
  reload: () => void;
  /** What must outlive that reload; held by the page. */
  keep: AccountsKeep;
}

/** The store's accounts: console accounts first, then the couriers. */
export function AccountsSection({ users, couriers, isOwner, reload, keep }: AccountsSectionProps) {
  const [courierList, changeCourierList] = useCourierList(couriers);
  return (
    <>
      <AccessAccountsCard
        users={users}
        couriers={courierList}
        isOwner={isOwner}
        reload={reload}
        keep={keep}
      />
      <MotoboysCard
        couriers={courierList}
        changeList={changeCourierList}
        reload={reload}
        keep={keep}
      />
    </>
  );
}
