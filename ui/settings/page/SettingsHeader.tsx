import { Link } from "react-router-dom";
import { VersionLabel } from "../../frame/update/VersionLabel";
import { FeedbackButton } from "../feedback/FeedbackButton";

/** "Configurações", the store's name, and at the right the way back to the dashboard. */
export function SettingsHeader({ storeName }: { storeName: string | null }) {
  return (
    <header className="settings-page__header">
      <div>
        <h1 className="settings-page__title">Configurações</h1>
        {storeName !== null && storeName !== "" && (
          <p className="settings-page__store">{storeName}</p>
        )}
      </div>
      <div className="settings-page__actions">
        <FeedbackButton />
        <VersionLabel />
        <Link className="settings-page__back" to="/dashboard">
          Voltar ao painel
        </Link>
      </div>
    </header>
  );
}
