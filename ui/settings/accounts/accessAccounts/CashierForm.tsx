import { useId } from "react";
import { Button } from "../../../frame/controls/Button";
import { TextInput } from "../../../frame/controls/TextInput";
import { PasswordField } from "../../../service/PasswordField";
import { FormField } from "../FormField";
import type { CashierFormValues } from "./cashierForm";

export interface CashierFormProps {
  values: CashierFormValues;
  edit: (field: keyof CashierFormValues) => (text: string) => void;
  creating: boolean;
  error: string | null;
  onCreate: () => void;
}

/** "Nova conta de balconista", the owner's only. */
export function CashierForm({ values, edit, creating, error, onCreate }: CashierFormProps) {
  const titleId = useId();
  const nameId = useId();
  const emailId = useId();
  const passwordId = useId();

  return (
    <form
      className="settings-form accounts-form"
      aria-labelledby={titleId}
      noValidate
      onSubmit={(event) => {
        event.preventDefault();
        onCreate();
      }}
    >
      <h3 id={titleId} className="accounts-form__title">
        Nova conta de balconista
      </h3>
      <FormField htmlFor={nameId} label="Nome">
        <TextInput
          id={nameId}
          autoComplete="off"
          placeholder="Ex.: Maria"
          value={values.name}
          onChange={(event) => {
            edit("name")(event.currentTarget.value);
          }}
        />
      </FormField>
      <FormField htmlFor={emailId} label="E-mail">
        <TextInput
          id={emailId}
          type="email"
          autoComplete="off"
          placeholder="maria@exemplo.com.br"
          value={values.email}
          onChange={(event) => {
            edit("email")(event.currentTarget.value);
          }}
        />
      </FormField>
      <FormField htmlFor={passwordId} label="Senha">
        <PasswordField
          id={passwordId}
          autoComplete="new-password"
          placeholder="Mínimo de 8 caracteres"
          value={values.password}
          onChange={(event) => {
            edit("password")(event.currentTarget.value);
          }}
        />
      </FormField>
      {error !== null && (
        <p className="accounts-error" role="alert">
          {error}
        </p>
      )}
      <div className="accounts-form__actions">
        <Button type="submit" disabled={creating}>
          {creating ? "Criando…" : "Criar conta"}
        </Button>
      </div>
    </form>
  );
}
