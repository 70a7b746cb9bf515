import { useReducer } from "react";
import { supportTrail } from "../../../frame/supportTrail";
import { api } from "../../../service/api";
import { failureText } from "../../page/failureText";
import { answeredField, patchStoreSetting } from "../storeSetting";
import { isCompleteContact } from "./contactMask";
import { contactFromAnswer, contactReducer, initialContactState } from "./contactState";

export const SAVE_CONTACT_FAILED_TEXT = "Não foi possível salvar o contato.";

export function useCourierContact(contact: string | null) {
  const [state, dispatch] = useReducer(contactReducer, contact, initialContactState);

  const save = async () => {
    const digits = state.digits;
    if (state.saving || !isCompleteContact(digits)) return;
    supportTrail.tap("Salvar contato para os motoboys");
    dispatch({ type: "saveStarted" });
    try {
      const answer = await patchStoreSetting(api, "motoboyContact", digits);
      const saved = contactFromAnswer(answeredField(answer, "motoboyContact"), digits);
      dispatch({ type: "saveSucceeded", saved });
    } catch (error) {
      dispatch({ type: "saveFailed", message: failureText(error, SAVE_CONTACT_FAILED_TEXT) });
    }
  };

  return {
    state,
    open: () => {
      dispatch({ type: "open" });
    },
    cancel: () => {
      dispatch({ type: "cancel" });
    },
    type: (digits: string) => {
      dispatch({ type: "type", digits });
    },
    save,
  };
}
