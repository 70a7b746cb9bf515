import { SupportLine } from "../frame/SupportLine";
import { currentRole } from "../service/session";
import { DeliverySettings } from "./page/DeliverySettings";
import { OWNER_ONLY_NOTICE, settingsLocks, isOwnerRole } from "./page/roleLocks";
import { SettingsHeader } from "./page/SettingsHeader";
import { useSettingsLoad } from "./page/useSettingsLoad";
import "../frame/screens.css";
import "./settingsCards.css";
import "./page/settingsPage.css";

/** The store's settings and the user's own account, one card under the other. */
export function SettingsPage() {
  const { state, reload } = useSettingsLoad();
  const role = currentRole();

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
        {!isOwnerRole(role) && <p className="settings-page__notice">{OWNER_ONLY_NOTICE}</p>}
        <DeliverySettings store={store} locks={settingsLocks(role)} reload={reload} />
        <SupportLine className="settings-page__support" />
      </main>
    </div>
  );
}
