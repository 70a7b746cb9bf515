import { useState } from "react";
import { useConfirm } from "../../../frame/confirm/ConfirmProvider";
import { api } from "../../../service/api";
import type { StoreCourier } from "../accountTypes";
import { failureText } from "../failureText";
import {
  ACTIVATION_FAILED_TEXT,
  activationQuestion,
  editMotoboyBody,
  editMotoboyError,
  editStartValues,
  isEmptyBody,
  SAVE_FAILED_TEXT,
  type EditMotoboyValues,
} from "./editMotoboy";

export interface EditMotoboyCallbacks {
  courier: StoreCourier;
  onClose: () => void;
  /** The courier changed: the page reloads and the dialog closes. */
  onChanged: () => void;
}

/** The edit dialog's values and its two requests (save, deactivate or enable again). */
export function useEditMotoboy({ courier, onClose, onChanged }: EditMotoboyCallbacks) {
  const confirm = useConfirm();
  const [values, setValues] = useState<EditMotoboyValues>(() => editStartValues(courier));
  const [sending, setSending] = useState(false);
  const [asking, setAsking] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const path = `/motoboy/${encodeURIComponent(courier.id)}`;

  const edit = (field: keyof EditMotoboyValues) => (text: string) => {
    setValues((current) => ({ ...current, [field]: text }));
  };

  const send = async (request: () => Promise<unknown>, fallback: string) => {
    setSending(true);
    setError(null);
    try {
      await request();
      onChanged();
    } catch (failure) {
      setError(failureText(failure, fallback));
      setSending(false);
    }
  };

  const save = () => {
    if (sending || asking) return;
    const refusal = editMotoboyError(values, courier);
    if (refusal !== null) {
      setError(refusal);
      return;
    }
    const body = editMotoboyBody(values, courier);
    if (isEmptyBody(body)) {
      onClose();
      return;
    }
    void send(() => api.patch(path, body), SAVE_FAILED_TEXT);
  };

  const toggleActive = async () => {
    if (sending || asking) return;
    setAsking(true);
    const confirmed = await confirm(activationQuestion(courier));
    setAsking(false);
    if (!confirmed) return;
    await send(
      () => api.patch(`${path}/active`, { active: !courier.active }),
      ACTIVATION_FAILED_TEXT,
    );
  };

  return { values, edit, sending, asking, error, save, toggleActive };
}
