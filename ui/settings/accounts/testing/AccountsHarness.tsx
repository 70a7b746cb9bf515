import { render } from "@testing-library/react";
import { useCallback, useState } from "react";
import { ConfirmProvider } from "../../../frame/confirm/ConfirmProvider";
import { AccountsSection } from "../AccountsSection";
import type { StoreAccount, StoreCourier } from "../accountTypes";
import { useAccountsKeep } from "../useAccountsKeep";

export interface Lists {
  users: StoreAccount[];
  couriers: StoreCourier[];
}

interface HarnessProps {
  first: Lists;
  /** The lists a reload brings; the reload is counted here too. */
  reloaded: () => Lists;
  isOwner: boolean;
}

/**
 * Stands in for the settings page: the keep lives above the loading switch, and a reload shows
 * only "Carregando…" until the new lists are there, unmounting the cards as the page does.
 */
function PageHarness({ first, reloaded, isOwner }: HarnessProps) {
  const keep = useAccountsKeep();
  const [lists, setLists] = useState(first);
  const [loading, setLoading] = useState(false);
  const reload = useCallback(() => {
    setLoading(true);
    // Later than the current task, as the page's reads are: the cards do unmount meanwhile.
    setTimeout(() => {
      setLists(reloaded());
      setLoading(false);
    }, 0);
  }, [reloaded]);
  if (loading) return <p>Carregando…</p>;
  return (
    <AccountsSection
      users={lists.users}
      couriers={lists.couriers}
      isOwner={isOwner}
      reload={reload}
      keep={keep}
    />
  );
}

export interface RenderAccountsOptions {
  isOwner?: boolean;
  /** What reloads bring; the first lists again when not given. */
  afterReload?: Lists;
}

export function renderAccounts(first: Lists, options: RenderAccountsOptions = {}) {
  let reloads = 0;
  const reloaded = () => {
    reloads += 1;
    return options.afterReload ?? first;
  };
  const view = render(
    <ConfirmProvider>
      <PageHarness first={first} reloaded={reloaded} isOwner={options.isOwner ?? true} />
    </ConfirmProvider>,
  );
  return { ...view, reloads: () => reloads };
}
