import { SupportLine } from "../frame/SupportLine";
import { currentRole } from "../service/session";
import { TermsCard } from "../terms/card/TermsCard";
import { AccountsSection } from "./accounts/AccountsSection";
import type { StoreAccount, StoreCourier } from "./accounts/accountTypes";
import { useAccountsKeep } from "./accounts/useAccountsKeep";
import { EmailVerificationCard } from "./email/EmailVerificationCard";
import { DeliverySettings } from "./page/DeliverySettings";
import { isOwnerRole, OWNER_ONLY_NOTICE, settingsLocks } from "./page/roleLocks";
import { SettingsHeader } from "./page/SettingsHeader";
import { useSettingsLoad } from "./page/useSettingsLoad";
import { PasswordCard } from "./password/PasswordCard";
import { WhatsappPreferenceCard } from "./whatsapp/WhatsappPreferenceCard";
import "../frame/screens.css";
import "../frame/cards.css";
import "./settingsCards.css";
import "./page/settingsPage.css";

// After a failed load the accounts cards show empty lists; one list each, so they keep their state.
const NO_USERS: readonly StoreAccount[] = [];
const NO_COURIERS: readonly StoreCourier[] = [];

/** The user's own account and the store's settings, one card under the other. */
export function SettingsPage() {
  // Above the loading switch: what the accounts cards keep while a reload unmounts them.
  const accountsKeep = useAccountsKeep();
  const { state, reload } = useSettingsLoad();
  const role = currentRole();
  const isOwner = isOwnerRole(role);

  if (state.loading) {
    return (
      <div className="full-screen full-screen--centred">
        <p className="settings-page__loading" role="status">
          Carregando…
        </p>
      </div>
    );
  }

  const store = state.data?.store ?? null;
  return (
    <div className="full-screen">
      <main className="settings-page">
        <SettingsHeader storeName={store?.name ?? null} />
        {state.error !== null && (
          <p className="settings-page__error" role="alert">
            {state.error}
          </p>
        )}
        {!isOwner && <p className="settings-page__notice">{OWNER_ONLY_NOTICE}</p>}
        <PasswordCard />
        <EmailVerificationCard />
        <TermsCard />
        <WhatsappPreferenceCard />
        <DeliverySettings store={store} locks={settingsLocks(role)} reload={reload} />
        <AccountsSection
          users={state.data?.users ?? NO_USERS}
          couriers={state.data?.couriers ?? NO_COURIERS}
          isOwner={isOwner}
          reload={reload}
          keep={accountsKeep}
        />
        <SupportLine className="settings-page__support" />
      </main>
    </div>
  );
}
