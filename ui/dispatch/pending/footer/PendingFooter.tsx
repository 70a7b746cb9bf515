import { useEffect } from "react";
import { Button } from "../../../frame/controls/Button";
import type { FreeMotoboy } from "../../records/types";
import { CourierPicker } from "./CourierPicker";
import { assignButtonLabel, togglesCourierPicker } from "./footerTexts";

export interface PendingFooterProps {
  selectedUnits: number;
  connected: boolean;
  pickerOpen: boolean;
  onTogglePicker: () => void;
  freeCouriers: readonly FreeMotoboy[];
  ready: boolean;
  rosterSize: number;
  building: boolean;
  buildError: string | null;
  onChooseCourier: (courier: FreeMotoboy) => void;
  onOpenOrderEntry?: () => void;
}

export function PendingFooter(props: PendingFooterProps) {
  const { selectedUnits, connected, onTogglePicker } = props;
  const hasSelection = selectedUnits > 0;

  useEffect(() => {
    if (!hasSelection || !connected) return undefined;
    const toggleOnA = (event: KeyboardEvent) => {
      if (!togglesCourierPicker(event, true)) return;
      event.preventDefault();
      onTogglePicker();
    };
    document.addEventListener("keydown", toggleOnA);
    return () => {
      document.removeEventListener("keydown", toggleOnA);
    };
  }, [hasSelection, connected, onTogglePicker]);

  return (
    <footer className="pending-footer">
      {hasSelection && props.pickerOpen && (
        <CourierPicker
          freeCouriers={props.freeCouriers}
          ready={props.ready}
          rosterSize={props.rosterSize}
          buildError={props.buildError}
          disabled={props.building || !connected}
          onChoose={props.onChooseCourier}
        />
      )}
      {hasSelection ? (
        <Button
          variant="success"
          fullWidth
          disabled={!connected}
          aria-expanded={props.pickerOpen}
          aria-keyshortcuts="A"
          onClick={onTogglePicker}
        >
          {assignButtonLabel(selectedUnits)}
          <kbd className="pending-footer__key" aria-hidden="true">
            A
          </kbd>
        </Button>
      ) : (
        <div className="pending-footer__row">
          <Button variant="secondary" fullWidth disabled>
            Selecione pedidos para atribuir
          </Button>
          {props.onOpenOrderEntry !== undefined && (
            <Button
              variant="outline"
              size="small"
              disabled={!connected}
              onClick={props.onOpenOrderEntry}
            >
              + Lançar pedido
            </Button>
          )}
        </div>
      )}
    </footer>
  );
}
