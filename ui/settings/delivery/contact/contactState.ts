// The couriers' contact card: the saved contact, the editor (open from the start when nothing is
// saved) and the outcome of the last save.
import { editorStartDigits } from "./contactMask";

export interface ContactState {
  saved: string | null;
  editing: boolean;
  digits: string;
  saving: boolean;
  error: string | null;
  justSaved: boolean;
}

export type ContactAction =
  | { type: "open" }
  | { type: "cancel" }
  | { type: "type"; digits: string }
  | { type: "saveStarted" }
  | { type: "saveSucceeded"; saved: string }
  | { type: "saveFailed"; message: string };

function hasContact(contact: string | null): boolean {
  return contact !== null && contact.trim() !== "";
}

export function initialContactState(saved: string | null): ContactState {
  return {
    saved: hasContact(saved) ? saved : null,
    editing: !hasContact(saved),
    digits: editorStartDigits(saved),
    saving: false,
    error: null,
    justSaved: false,
  };
}

export function contactReducer(state: ContactState, action: ContactAction): ContactState {
  switch (action.type) {
    case "open":
      return {
        ...state,
        editing: true,
        digits: editorStartDigits(state.saved),
        error: null,
        justSaved: false,
      };
    case "cancel":
      if (state.saving || state.saved === null) return state;
      return { ...state, editing: false, digits: editorStartDigits(state.saved), error: null };
    case "type":
      return { ...state, digits: action.digits, error: null };
    case "saveStarted":
      return { ...state, saving: true, error: null };
    case "saveSucceeded":
      return { ...state, saving: false, saved: action.saved, editing: false, justSaved: true };
    case "saveFailed":
      return { ...state, saving: false, error: action.message };
  }
}

/** The saved contact after a save: the service's answer when it sends one, else what was sent. */
export function contactFromAnswer(answered: unknown, sent: string): string {
  return typeof answered === "string" ? answered : sent;
}
