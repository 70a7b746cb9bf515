import { Button } from "../../frame/controls/Button";
import { TextInput } from "../../frame/controls/TextInput";
import {
  durationLabel,
  FIXED_REASONS,
  NOTE_MAX_LENGTH,
  noteLength,
  OTHER_REASON,
  PAUSE_DURATIONS,
  pauseBody,
  type PauseForm,
} from "./pauseForm";
import { replaceHint } from "./pauseResults";

export interface PauseFormFieldsProps {
  form: PauseForm;
  onChange: (form: PauseForm) => void;
  creating: boolean;
  hasActive: boolean;
  hasScheduled: boolean;
  onCreate: () => void;
}

/** "Duração", "Motivo" and the button that creates a pause or replaces the active one. */
export function PauseFormFields({
  form,
  onChange,
  creating,
  hasActive,
  hasScheduled,
  onCreate,
}: PauseFormFieldsProps) {
  const hint = replaceHint(hasActive, hasScheduled);
  const label = hasActive
    ? creating
      ? "Substituindo…"
      : "Substituir pausa"
    : creating
      ? "Criando…"
      : "Criar pausa";
  return (
    <div className="pauses-form">
      <div role="group" aria-label="Duração" className="pauses-form__group">
        <p className="pauses-form__label">Duração</p>
        <div className="pauses-form__choices">
          {PAUSE_DURATIONS.map((minutes) => (
            <Button
              key={minutes}
              size="small"
              variant={form.minutes === minutes ? "outline" : "secondary"}
              aria-pressed={form.minutes === minutes}
              disabled={creating}
              onClick={() => {
                onChange({ ...form, minutes });
              }}
            >
              {durationLabel(minutes)}
            </Button>
          ))}
        </div>
      </div>
      <div role="group" aria-label="Motivo" className="pauses-form__group">
        <p className="pauses-form__label">Motivo</p>
        <div className="pauses-form__choices">
          {[...FIXED_REASONS, OTHER_REASON].map((reason) => (
            <Button
              key={reason}
              size="small"
              variant={form.reason === reason ? "outline" : "secondary"}
              aria-pressed={form.reason === reason}
              disabled={creating}
              onClick={() => {
                onChange({ ...form, reason });
              }}
            >
              {reason === OTHER_REASON ? "Outro" : reason}
            </Button>
          ))}
        </div>
        {form.reason === OTHER_REASON && (
          <div className="pauses-form__other">
            <TextInput
              autoFocus
              placeholder="Ex.: Queda de energia"
              aria-label="Descreva o motivo"
              maxLength={NOTE_MAX_LENGTH}
              value={form.otherText}
              disabled={creating}
              onChange={(event) => {
                onChange({ ...form, otherText: event.target.value });
              }}
            />
            <span className="stores-muted">
              {noteLength(form.otherText)}/{NOTE_MAX_LENGTH}
            </span>
          </div>
        )}
        <p className="stores-muted">O motivo aparece para a loja no Portal do Parceiro.</p>
      </div>
      <div className="pauses-form__action">
        <Button
          variant={hasActive ? "caution" : "primary"}
          size="small"
          disabled={creating || pauseBody(form) === null}
          onClick={onCreate}
        >
          {label}
        </Button>
        {hint !== null && <span className="stores-muted">{hint}</span>}
      </div>
    </div>
  );
}
