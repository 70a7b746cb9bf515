import { memo } from "react";
import { useNavigate } from "react-router-dom";
import { IconButton } from "../../frame/controls/IconButton";
import { isEmailPendingConfirmation } from "../../settings/emailVerification/emailVerificationStatus";
import { useEmailVerificationStatus } from "../../settings/emailVerification/emailVerification";
import { SettingsIcon } from "./icons";

/**
 * The settings icon, with a dot while the account's e-mail waits for its confirmation. Reading
 * that status reads the session token, and the header is drawn again on every reload of the
 * dashboard: without props, this redraws only when the status changes.
 */
export const SettingsButton = memo(function SettingsButton() {
  const navigate = useNavigate();
  const emailPending = isEmailPendingConfirmation(useEmailVerificationStatus());
  return (
    <span className="dashboard-header__settings">
      <IconButton
        label="Configurações"
        size="header"
        icon={<SettingsIcon />}
        tooltipDetail={emailPending ? "E-mail não confirmado" : undefined}
        onClick={() => void navigate("/configuracoes")}
      />
      {emailPending && (
        <span className="dashboard-header__warning-dot" aria-label="E-mail não confirmado" />
      )}
    </span>
  );
});
