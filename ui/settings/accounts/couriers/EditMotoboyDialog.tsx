import { useEffect, useId } from "react";
import { Button } from "../../../frame/controls/Button";
import { TextInput } from "../../../frame/controls/TextInput";
import { supportTrail } from "../../../frame/supportTrail";
import { PasswordField } from "../../../service/PasswordField";
import { AccountDialog } from "../AccountDialog";
import { FormField } from "../FormField";
import { activationLabel } from "./editMotoboy";
import { useEditMotoboy, type EditMotoboyCallbacks } from "./useEditMotoboy";

/** Name, phone and a new password of a courier; the e-mail is the courier's sign-in and stays. */
export function EditMotoboyDialog(props: EditMotoboyCallbacks) {
  const { courier, onClose } = props;
  const editing = useEditMotoboy(props);
  const { values, edit, sending } = editing;
  const busy = sending || editing.asking;
  const nameId = useId();
  const phoneId = useId();
  const emailId = useId();
  const passwordId = useId();

  useEffect(() => {
    supportTrail.window("Editar motoboy");
  }, []);

  return (
    <AccountDialog
      title="Editar motoboy"
      subtitle={courier.user.name}
      busy={busy}
      onClose={onClose}
      onSubmit={editing.save}
      error={editing.error}
      aside={
        <Button
          variant={courier.active ? "danger" : "outline"}
          size="small"
          disabled={busy}
          onClick={() => {
            void editing.toggleActive();
          }}
        >
          {activationLabel(courier)}
        </Button>
      }
      actions={
        <>
          <Button variant="secondary" disabled={sending} onClick={onClose}>
            Cancelar
          </Button>
          <Button type="submit" disabled={busy}>
            {sending ? "Salvando…" : "Salvar"}
          </Button>
        </>
      }
    >
      <FormField htmlFor={nameId} label="Nome completo">
        <TextInput
          id={nameId}
          autoFocus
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
          value={values.phone}
          onChange={(event) => {
            edit("phone")(event.currentTarget.value);
          }}
        />
      </FormField>
      <FormField
        htmlFor={emailId}
        label="E-mail"
        note="O e-mail é usado para entrar e não pode ser alterado. Para usar outro e-mail, cadastre uma nova conta."
      >
        <TextInput id={emailId} type="email" value={courier.user.email} readOnly disabled />
      </FormField>
      <hr className="accounts-separator" />
      <FormField
        htmlFor={passwordId}
        label="Nova senha"
        note="Deixe em branco para manter a senha atual. Mínimo de 8 caracteres."
      >
        <PasswordField
          id={passwordId}
          autoComplete="new-password"
          placeholder="Opcional"
          value={values.password}
          onChange={(event) => {
            edit("password")(event.currentTarget.value);
          }}
        />
      </FormField>
    </AccountDialog>
  );
}
