import { useEffect, useId, useState } from "react";
import { Button } from "../../frame/controls/Button";
import { ModalFrame } from "../../frame/dialog/ModalFrame";
import { supportTrail } from "../../frame/supportTrail";
import { changePassword } from "../../service/api";
import { PasswordField } from "../../service/PasswordField";
import { userErrorText } from "../../service/userErrorText";
import { PASSWORD_CHANGE_FAILURE_TEXT, passwordChangeProblem } from "./passwordChange";
import "../../frame/confirm/confirmDialog.css";
import "../feedback/modalDialog.css";

export interface ChangePasswordDialogProps {
  onClose: () => void;
}

/**
 * The signed-in user's own password. The service ends every other sign-in of the account and
 * keeps this one, named by its refresh token.
 */
export function ChangePasswordDialog({ onClose }: ChangePasswordDialogProps) {
  const [currentPassword, setCurrentPassword] = useState("");
  const [newPassword, setNewPassword] = useState("");
  const [confirmation, setConfirmation] = useState("");
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [changed, setChanged] = useState(false);
  const currentId = useId();
  const newId = useId();
  const confirmationId = useId();

  useEffect(() => {
    supportTrail.window("Alterar senha");
  }, []);

  const submit = async () => {
    if (saving) return;
    const problem = passwordChangeProblem(currentPassword, newPassword, confirmation);
    setError(problem);
    if (problem !== null) return;
    supportTrail.tap("Alterar senha");
    setSaving(true);
    try {
      await changePassword(currentPassword, newPassword);
      setChanged(true);
    } catch (failure) {
      setError(userErrorText(failure, PASSWORD_CHANGE_FAILURE_TEXT));
    } finally {
      setSaving(false);
    }
  };

  if (changed) {
    return (
      <ModalFrame title="Alterar senha" locked={false} onClose={onClose}>
        <p className="modal-dialog__success" role="status">
          Senha alterada.
        </p>
        <p className="confirm-dialog__message">
          Esta sessão continua ativa. As sessões em outros dispositivos foram encerradas.
        </p>
        <div className="confirm-dialog__actions">
          <Button autoFocus onClick={onClose}>
            Fechar
          </Button>
        </div>
      </ModalFrame>
    );
  }

  return (
    <ModalFrame title="Alterar senha" locked={saving} onClose={onClose}>
      <div className="modal-dialog__fields">
        <div className="modal-dialog__field">
          <label htmlFor={currentId}>Senha atual</label>
          <PasswordField
            id={currentId}
            autoFocus
            autoComplete="current-password"
            disabled={saving}
            value={currentPassword}
            onChange={(event) => {
              setCurrentPassword(event.target.value);
            }}
          />
        </div>
        <div className="modal-dialog__field">
          <label htmlFor={newId}>Nova senha</label>
          <PasswordField
            id={newId}
            placeholder="Mínimo de 8 caracteres"
            autoComplete="new-password"
            disabled={saving}
            value={newPassword}
            onChange={(event) => {
              setNewPassword(event.target.value);
            }}
          />
        </div>
        <div className="modal-dialog__field">
          <label htmlFor={confirmationId}>Confirmação da nova senha</label>
          <PasswordField
            id={confirmationId}
            autoComplete="new-password"
            disabled={saving}
            value={confirmation}
            onChange={(event) => {
              setConfirmation(event.target.value);
            }}
            onKeyDown={(event) => {
              if (event.key !== "Enter") return;
              event.preventDefault();
              void submit();
            }}
          />
        </div>
      </div>
      <p className="modal-dialog__note">
        As sessões em outros dispositivos serão encerradas. Esta sessão será mantida.
      </p>
      {error !== null && (
        <p className="modal-dialog__error" role="alert">
          {error}
        </p>
      )}
      <div className="confirm-dialog__actions">
        <Button variant="secondary" disabled={saving} onClick={onClose}>
          Cancelar
        </Button>
        <Button
          loading={saving}
          onClick={() => {
            void submit();
          }}
        >
          {saving ? "Salvando…" : "Alterar senha"}
        </Button>
      </div>
    </ModalFrame>
  );
}
