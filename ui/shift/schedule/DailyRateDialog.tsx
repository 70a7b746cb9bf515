import { useEffect, useId } from "react";
import { Button } from "../../frame/controls/Button";
import { supportTrail } from "../../frame/supportTrail";
import { MoneyInput } from "../../orders/money/MoneyInput";
import type { OpenDailyRateDialog } from "./dailyRateDialogState";
import { ModalFrame } from "../../frame/dialog/ModalFrame";
import { SHIFT_DIALOG_LOOK } from "./shiftDialogLook";

export interface DailyRateDialogProps {
  dialog: OpenDailyRateDialog;
  onType: (text: string) => void;
  onConfirm: () => void;
  onCancel: () => void;
}

const CONFIRM_LABELS = {
  schedule: { idle: "Escalar motoboy", saving: "Escalando…" },
  edit: { idle: "Alterar diária", saving: "Salvando…" },
} as const;

/** One courier's daily rate: asked when he is scheduled, or changed later. */
export function DailyRateDialog({ dialog, onType, onConfirm, onCancel }: DailyRateDialogProps) {
  const fieldId = useId();

  useEffect(() => {
    supportTrail.window("Diária do motoboy");
  }, []);

  const title =
    dialog.mode === "schedule"
      ? `Diária de ${dialog.courier.name}`
      : `Alterar diária de ${dialog.courier.name}`;
  const labels = CONFIRM_LABELS[dialog.mode];
  return (
    <ModalFrame
      look={SHIFT_DIALOG_LOOK}
      title={title}
      subtitle="Informe a diária do dia. Sem diária, informe 0."
      style={{ maxHeight: "80vh" }}
      locked={dialog.saving}
      onClose={onCancel}
      footer={
        <>
          <Button variant="secondary" size="small" disabled={dialog.saving} onClick={onCancel}>
            Cancelar
          </Button>
          <Button disabled={dialog.loading || dialog.saving} onClick={onConfirm}>
            {dialog.saving ? labels.saving : labels.idle}
          </Button>
        </>
      }
    >
      <label className="shift-dialog__label" htmlFor={fieldId}>
        Diária do dia
      </label>
      {dialog.loading ? (
        <p className="shift-dialog__muted">Carregando…</p>
      ) : (
        <MoneyInput
          id={fieldId}
          ariaLabel="Diária do dia"
          autoFocus
          value={dialog.text}
          disabled={dialog.saving}
          onChange={onType}
          onKeyDown={(event) => {
            if (event.key !== "Enter") return;
            event.preventDefault();
            onConfirm();
          }}
        />
      )}
      {dialog.hint !== null && !dialog.loading && (
        <p className="shift-dialog__hint">{dialog.hint}</p>
      )}
      {dialog.error !== null && (
        <p className="shift-dialog__error" role="alert">
          {dialog.error}
        </p>
      )}
    </ModalFrame>
  );
}
