import { useId } from "react";
import { Button } from "../../../frame/controls/Button";
import { ContactPhoneField } from "./ContactPhoneField";
import { isCompleteContact, savedContactText } from "./contactMask";
import { useCourierContact } from "./useCourierContact";

export interface CourierContactCardProps {
  contact: string | null;
  locked: boolean;
}

const OWNER_ONLY_TEXT = "Somente o proprietário altera o contato para os motoboys.";

/** "Contato para os motoboys": the phone the courier app shows as the store's. */
export function CourierContactCard({ contact, locked }: CourierContactCardProps) {
  const titleId = useId();
  const { state, open, cancel, type, save } = useCourierContact(contact);
  const editing = !locked && state.editing;
  const canSave = isCompleteContact(state.digits) && !state.saving;
  return (
    <section className="card" aria-labelledby={titleId}>
      <div className="card__header">
        <h2 id={titleId} className="card__title">
          Contato para os motoboys
        </h2>
        {!locked && !editing && (
          <div>
            <Button variant="outline" size="small" onClick={open}>
              Alterar
            </Button>
          </div>
        )}
      </div>
      <p className="card__note">
        Obrigatório. Aparece no app do motoboy. Informe o telefone ou o WhatsApp da loja.
      </p>
      {editing ? (
        <>
          <div className="settings-row">
            <ContactPhoneField
              digits={state.digits}
              onDigitsChange={type}
              invalid={state.error !== null}
              disabled={state.saving}
              autoFocus={state.saved !== null}
              onEnter={() => {
                if (canSave) void save();
              }}
            />
            {state.saved !== null && (
              <Button variant="secondary" disabled={state.saving} onClick={cancel}>
                Cancelar
              </Button>
            )}
            <Button disabled={!canSave} onClick={() => void save()}>
              {state.saving ? "Salvando…" : "Salvar"}
            </Button>
          </div>
          {state.error !== null && (
            <p className="settings-status--danger" role="alert">
              {state.error}
            </p>
          )}
        </>
      ) : (
        <>
          <p>{savedContactText(state.saved) ?? "Nenhum contato informado."}</p>
          {locked ? (
            <p className="card__note">{OWNER_ONLY_TEXT}</p>
          ) : (
            state.justSaved && <p className="settings-status--success">Contato salvo.</p>
          )}
        </>
      )}
    </section>
  );
}
