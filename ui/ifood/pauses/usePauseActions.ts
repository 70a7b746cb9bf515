import { useState } from "react";
import { useConfirm } from "../../frame/confirm/ConfirmProvider";
import { supportTrail } from "../../frame/supportTrail";
import type { IfoodErrorNotice } from "../errors/ifoodErrorNotice";
import type { Pause } from "./pause";
import { EMPTY_PAUSE_FORM, pauseBody, type PauseForm } from "./pauseForm";
import {
  createResult,
  endPauseQuestion,
  removeResult,
  type PauseResult,
  type SuccessLine,
} from "./pauseResults";
import type { PauseSync } from "./pauseSync";

export interface PauseActionsTarget {
  merchantId: string;
  storeName: string;
  sync: PauseSync;
  /** The page's "Atualizar". */
  onReload: () => void;
}

/** The pauses card's form, its notice or success line, and the create and end actions. */
export function usePauseActions({ merchantId, storeName, sync, onReload }: PauseActionsTarget) {
  const confirm = useConfirm();
  const [form, setForm] = useState<PauseForm>(EMPTY_PAUSE_FORM);
  const [notice, setNotice] = useState<IfoodErrorNotice | null>(null);
  const [success, setSuccess] = useState<SuccessLine | null>(null);

  const clearOutcome = () => {
    setNotice(null);
    setSuccess(null);
  };

  const show = (result: PauseResult) => {
    setNotice(result.notice);
    setSuccess(result.success);
    if (result.reload) onReload();
  };

  const create = async () => {
    const body = pauseBody(form);
    if (body === null) return;
    supportTrail.tap("Criar pausa");
    clearOutcome();
    const outcome = await sync.create(merchantId, body);
    const result = createResult(outcome);
    if (result === null) return;
    if (outcome.status === "created") setForm(EMPTY_PAUSE_FORM);
    show(result);
  };

  const end = async (pause: Pause) => {
    if (sync.isBusy(merchantId)) return;
    supportTrail.tap("Encerrar pausa");
    if (!(await confirm(endPauseQuestion(storeName, pause)))) return;
    clearOutcome();
    const result = removeResult(await sync.remove(merchantId, pause));
    if (result !== null) show(result);
  };

  return { form, setForm, notice, success, create, end };
}
