import { SECTIONED_LOOK, type ModalLook } from "../../frame/dialog/modalLooks";
import "./shiftDialog.css";

/** The shift's dialogs: title block, scrolling body and footer, below the window's title bar. */
export const SHIFT_DIALOG_LOOK: ModalLook = { ...SECTIONED_LOOK, scrim: "shift-dialog-scrim" };
