import { useId, useState } from "react";
import { Button } from "../../../frame/controls/Button";
import { TextInput } from "../../../frame/controls/TextInput";
import { supportTrail } from "../../../frame/supportTrail";
import { api } from "../../../service/api";
import { failureText } from "../../page/failureText";
import { patchStoreSetting } from "../storeSetting";
import { deliveryMinutesText, readDeliveryMinutes } from "./deliveryTime";

export const SAVE_MINUTES_FAILED_TEXT = "Não foi possível salvar o tempo padrão de entrega.";

export interface DeliveryTimeCardProps {
  /** Null when the store could not be read. */
  minutes: number | null;
  locked: boolean;
  /** A saved time reloads the whole page. */
  onSaved: () => void;
}

export function DeliveryTimeCard({ minutes, locked, onSaved }: DeliveryTimeCardProps) {
  const titleId = useId();
  const [text, setText] = useState(() => deliveryMinutesText(minutes));
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const save = async () => {
    if (saving || locked) return;
    const reading = readDeliveryMinutes(text);
    if (!reading.ok) {
      setError(reading.message);
      return;
    }
    supportTrail.tap("Salvar tempo padrão de entrega");
    setSaving(true);
    setError(null);
    try {
      await patchStoreSetting(api, "defaultDeliveryMinutes", reading.minutes);
    } catch (failure) {
      setSaving(false);
      setError(failureText(failure, SAVE_MINUTES_FAILED_TEXT));
      return;
    }
    onSaved();
  };

  return (
    <section className="card" aria-labelledby={titleId}>
      <h2 id={titleId} className="card__title">
        Tempo padrão de entrega
      </h2>
      <p className="card__note">Usado quando a plataforma ou a balconista não informa um prazo.</p>
      <form
        className="settings-row"
        onSubmit={(event) => {
          event.preventDefault();
          void save();
        }}
      >
        <TextInput
          className="settings-field--short"
          inputMode="decimal"
          autoComplete="off"
          placeholder="30"
          aria-label="Tempo padrão de entrega, em minutos"
          aria-invalid={error !== null || undefined}
          value={text}
          disabled={locked}
          onChange={(event) => {
            setText(event.currentTarget.value);
          }}
        />
        <span>min</span>
        <Button type="submit" disabled={locked || saving}>
          {saving ? "Salvando…" : "Salvar"}
        </Button>
        {error !== null && (
          <span className="settings-status--danger" role="alert">
            {error}
          </span>
        )}
      </form>
    </section>
  );
}
