import { Button } from "../../frame/controls/Button";
import { DISPATCHED_EDIT_WARNING } from "./editTexts";

export interface RouteEditFooterProps {
  text: string;
  dispatched: boolean;
  connected: boolean;
  saving: boolean;
  onCancel: () => void;
  onSave: () => void;
}

/** The panel's footer while a route is edited. */
export function RouteEditFooter(props: RouteEditFooterProps) {
  return (
    <footer className="route-edit-footer">
      <p className="route-edit-footer__text">{props.text}</p>
      {props.dispatched && (
        <p className="route-edit-footer__warning" role="note">
          {DISPATCHED_EDIT_WARNING}
        </p>
      )}
      <div className="route-edit-footer__buttons">
        <Button variant="secondary" onClick={props.onCancel}>
          Cancelar
        </Button>
        <Button
          variant="primary"
          disabled={!props.connected}
          loading={props.saving}
          onClick={props.onSave}
        >
          Salvar
        </Button>
      </div>
    </footer>
  );
}
