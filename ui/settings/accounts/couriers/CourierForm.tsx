import { useId } from "react";
import { Button } from "../../../frame/controls/Button";
import { TextInput } from "../../../frame/controls/TextInput";
import { PasswordField } from "../../../service/PasswordField";
import { FormField } from "../FormField";
import {
  useCourierRegistration,
  type CourierRegistrationCallbacks,
} from "./useCourierRegistration";

/** "Novo motoboy": the store registers a courier and hands over the sign-in data. */
export function CourierForm(props: CourierRegistrationCallbacks) {
  const form = useCourierRegistration(props);
  const { values, edit } = form;
  const titleId = useId();
  const nameId = useId();
  const phoneId = useId();
  const emailId = useId();
  const passwordId = useId();

  return (
    <form
      className="settings-form accounts-form"
      aria-labelledby={titleId}
      noValidate
      onSubmit={(event) => {
        event.preventDefault();
        void form.register();
      }}
    >
      <h3 id={titleId} className="accounts-form__title">
        Novo motoboy
      </h3>
      <FormField htmlFor={nameId} label="Nome completo">
        <TextInput
          id={nameId}
          autoComplete="off"
          placeholder="Ex.: João Silva"
          value={values.name}
          onChange={(event) => {
            edit("name")(event.currentTarget.value);
          }}
        />
      </FormField>
      <FormField htmlFor={phoneId} label="Telefone">
        <TextInput
          id={phoneId}
          type="tel"
          inputMode="tel"
          autoComplete="off"
          placeholder="(12) 99999-9999"
          value={values.phone}
          onChange={(event) => {
            edit("phone")(event.currentTarget.value);
          }}
        />
      </FormField>
      <FormField htmlFor={emailId} label="E-mail">
        <TextInput
          id={emailId}
          type="email"
          autoComplete="off"
          placeholder="joao.silva@exemplo.com.br"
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
      {form.error !== null && (
        <p className="accounts-error" role="alert">
          {form.error}
        </p>
      )}
      <div className="accounts-form__actions">
        <Button type="submit" disabled={form.registering}>
          {form.registering ? "Cadastrando…" : "Cadastrar motoboy"}
        </Button>
      </div>
    </form>
  );
}
