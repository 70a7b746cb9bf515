import { useEffect, useRef, useState } from "react";
import { createLoadSequence } from "../../dispatch/data/loadSequence";
import { useConfirm } from "../../frame/confirm/ConfirmProvider";
import { api } from "../../service/api";
import { ifoodErrorNotice, type IfoodErrorNotice } from "../errors/ifoodErrorNotice";
import { merchantPath } from "../stores/merchants";
import { hoursSaveQuestion } from "./hoursQuestion";
import { flattenWeek, normalizeWeek, weekChanges, weekProblem, type WeekHours } from "./weekHours";

export type SavedWeek =
  | { kind: "loading" }
  | { kind: "ready"; week: WeekHours }
  | { kind: "error"; notice: IfoodErrorNotice };

export interface SaveResult {
  line: string;
  second?: string;
}

/** After a save: the edited week as saved, and whether iFood answered other hours. */
export function savedResult(
  edited: WeekHours,
  answer: unknown,
): {
  week: WeekHours;
  result: SaveResult;
} {
  const week = normalizeWeek({ shifts: flattenWeek(edited) });
  const differs = weekChanges(week, normalizeWeek(answer)).length > 0;
  return {
    week,
    result: differs
      ? {
          line: "Horário salvo.",
          second: "O iFood pode levar alguns minutos para exibir a alteração.",
        }
      : { line: "Horário salvo." },
  };
}

/** The opening-hours card's state: the saved week, the week being edited and its save. */
export function useOpeningHours(merchantId: string, storeName: string, onStoreGone: () => void) {
  const confirm = useConfirm();
  const path = `${merchantPath(merchantId)}/opening-hours`;
  const [saved, setSaved] = useState<SavedWeek>({ kind: "loading" });
  const [edited, setEdited] = useState<WeekHours | null>(null);
  const [saving, setSaving] = useState(false);
  const [attempted, setAttempted] = useState(false);
  const [saveNotice, setSaveNotice] = useState<IfoodErrorNotice | null>(null);
  const [lastResult, setLastResult] = useState<SaveResult | null>(null);
  const [attempt, setAttempt] = useState(0);
  const [sequence] = useState(createLoadSequence);
  const savingNow = useRef(false);
  const storeGone = useRef(onStoreGone);
  useEffect(() => {
    storeGone.current = onStoreGone;
  });

  useEffect(() => {
    const ticket = sequence.start();
    api.get(path).then(
      (answer) => {
        if (sequence.isLatest(ticket)) setSaved({ kind: "ready", week: normalizeWeek(answer) });
      },
      (error: unknown) => {
        if (!sequence.isLatest(ticket)) return;
        const notice = ifoodErrorNotice(error, "loadHours");
        setSaved({ kind: "error", notice });
        if (notice.refresh) storeGone.current();
      },
    );
    return () => {
      sequence.invalidate();
    };
  }, [path, attempt, sequence]);

  const retry = () => {
    setSaved({ kind: "loading" });
    setAttempt((count) => count + 1);
  };

  const startEditing = () => {
    if (saved.kind !== "ready") return;
    setEdited(saved.week);
    setAttempted(false);
    setSaveNotice(null);
    setLastResult(null);
  };

  const cancel = () => {
    setEdited(null);
    setAttempted(false);
    setSaveNotice(null);
  };

  const save = async () => {
    if (edited === null || saved.kind !== "ready" || savingNow.current) return;
    setAttempted(true);
    const changes = weekChanges(saved.week, edited);
    if (weekProblem(edited) !== null || changes.length === 0) return;
    if (!(await confirm(hoursSaveQuestion(storeName, changes)))) return;
    savingNow.current = true;
    setSaving(true);
    setSaveNotice(null);
    try {
      const answer = await api.put(path, { shifts: flattenWeek(edited) });
      const { week, result } = savedResult(edited, answer);
      setSaved({ kind: "ready", week });
      setEdited(null);
      setLastResult(result);
    } catch (error) {
      const notice = ifoodErrorNotice(error, "saveHours");
      setSaveNotice(notice);
      if (notice.refresh) storeGone.current();
    } finally {
      savingNow.current = false;
      setSaving(false);
    }
  };

  return {
    saved,
    edited,
    setEdited,
    saving,
    attempted,
    saveNotice,
    lastResult,
    retry,
    startEditing,
    cancel,
    save,
  };
}
