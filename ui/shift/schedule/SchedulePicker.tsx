import { useEffect } from "react";
import { Button } from "../../frame/controls/Button";
import { TextInput } from "../../frame/controls/TextInput";
import { supportTrail } from "../../frame/supportTrail";
import { PickerResults } from "./PickerResults";
import type { ScheduleCandidate } from "./scheduleCandidate";
import { ModalFrame } from "../../frame/dialog/ModalFrame";
import { SHIFT_DIALOG_LOOK } from "./shiftDialogLook";
import { usePickerSearch } from "./usePickerSearch";
import "./schedule.css";

export interface SchedulePickerProps {
  /** Couriers on the shift's roster as the dashboard shows it. */
  rosterIds: ReadonlySet<string>;
  adding: boolean;
  addError: string | null;
  onPick: (candidate: ScheduleCandidate) => void;
  onClose: () => void;
}

/** Finds a courier by name, phone or ID and adds him to the shift. */
export function SchedulePicker(props: SchedulePickerProps) {
  const search = usePickerSearch();

  useEffect(() => {
    supportTrail.window("Escalar motoboy");
  }, []);

  return (
    <ModalFrame
      look={SHIFT_DIALOG_LOOK}
      title="Escalar motoboy"
      subtitle="Escala do turno"
      style={{ maxHeight: "70vh" }}
      locked={false}
      onClose={props.onClose}
      footer={
        <Button variant="secondary" size="small" onClick={props.onClose}>
          Fechar
        </Button>
      }
    >
      <TextInput
        autoFocus
        autoComplete="off"
        placeholder="Buscar por nome, telefone ou ID"
        aria-label="Buscar motoboy"
        maxLength={100}
        value={search.text}
        onChange={(event) => {
          search.setText(event.currentTarget.value);
        }}
      />
      <PickerResults
        view={search.view}
        text={search.text}
        rosterIds={props.rosterIds}
        adding={props.adding}
        onPick={props.onPick}
        onRetry={search.retry}
      />
      {props.addError !== null && (
        <p className="shift-dialog__error" role="alert">
          {props.addError}
        </p>
      )}
    </ModalFrame>
  );
}
