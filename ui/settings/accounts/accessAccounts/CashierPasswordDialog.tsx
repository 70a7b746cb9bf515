import { useEffect, useId, useState } from "react";
import { Button } from "../../../frame/controls/Button";
import { supportTrail } from "../../../frame/supportTrail";
import { api } from "../../../service/api";
import { PasswordField } from "../../../service/PasswordField";
import { AccountDialog } from "../AccountDialog";
import type { StoreAccount } from "../accountTypes";
import { failureText } from "../failureText";
import { FormField } from "../FormField";
import { cashierPasswordError, PASSWORD_FAILED_TEXT } from "./cashierPassword";

export interface CashierPasswordDialogProps {
  account: StoreAccount;
  onClose: () => void;
}

/** The owner sets a cashier's password; the cashier then signs in again everywhere. */
export function CashierPasswordDialog({ account, onClose }: CashierPasswordDialogProps) {
  const [password, setPassword] = useState("");
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const fieldId = useId();

  useEffect(() => {
    supportTrail.window("Nova senha");
  }, []);

  const save = async () => {
    if (saving) return;
    const refusal = cashierPasswordError(password);
    if (refusal !== null) {
      setError(refusal);
      return;
    }
    setSaving(true);
    setError(null);
    try {
      await api.patch(`/user/${encodeURIComponent(account.id)}/password`, { password });
      onClose();
    } catch (failure) {
      setError(failureText(failure, PASSWORD_FAILED_TEXT));
      setSaving(false);
    }
  };

  return (
    <AccountDialog
      title="Nova senha"
      subtitle={account.name}
      busy={saving}
      onClose={onClose}
      onSubmit={() => {
        void save();
      }}
      error={error}
      actions={
        <>
          <Button variant="secondary" disabled={saving} onClick={onClose}>
            Cancelar
          </Button>
          <Button type="submit" disabled={saving}>
            {saving ? "Salvando…" : "Salvar"}
          </Button>
        </>
      }
    >
      <FormField htmlFor={fieldId} label="Nova senha">
        <PasswordField
          id={fieldId}
          autoFocus
          autoComplete="new-password"
          placeholder="Mínimo de 8 caracteres"
          value={password}
          disabled={saving}
          onChange={(event) => {
            setPassword(event.currentTarget.value);
          }}
        />
      </FormField>
      <p className="accounts-note">
        Informe a nova senha à balconista. Ela precisará entrar novamente em todos os dispositivos.
      </p>
    </AccountDialog>
  );
}
