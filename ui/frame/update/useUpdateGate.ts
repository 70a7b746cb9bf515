import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { APP_VERSION } from "../errorReport";
import type { Confirm } from "../confirm/ConfirmProvider";
import { checkForUpdate, type CheckResult } from "./checkForUpdate";
import type { GatePhase } from "./gatePhase";
import { installUpdate } from "./installUpdate";
import { versionDetailText, type LastCheck } from "./lastCheck";
import type { UpdateStatus } from "./updateContext";
import { logUpdateFailure, updateErrorText, type UpdateFailureLog } from "./updateErrorText";
import type { UpdateProgress } from "./updateProgress";
import type { UpdateDescriptor, Updater } from "./updaterBridge";

export const PERIODIC_CHECK_MS = 1_800_000;

export const INSTALL_NOW_QUESTION = {
  title: "Atualizar agora?",
  message:
    "O Zumbra será reiniciado para concluir a atualização (menos de 1 minuto). Conclua as ações em andamento antes de continuar.",
  confirmLabel: "Atualizar agora",
  cancelLabel: "Atualizar depois",
} as const;

interface Pending {
  update: UpdateDescriptor;
  foundAt: Date;
}

function lastCheckOf(result: CheckResult, time: Date): LastCheck {
  switch (result.kind) {
    case "none":
      return { time, result: { kind: "none" } };
    case "found":
      return { time, result: { kind: "found" } };
    case "failed":
      return { time, result: { kind: "checkFailed", sentence: result.sentence } };
  }
}

const systemClock = () => new Date();

export interface UpdateGateDeps {
  /** Null in browser mode: no checks, no notices. */
  updater: Updater | null;
  confirm: Confirm;
  /** Both are kept stable by the caller: they take part in the effects. */
  now?: () => Date;
  log?: UpdateFailureLog;
}

export interface UpdateGateModel {
  phase: GatePhase;
  status: UpdateStatus;
  backToPanel: () => void;
}

/**
 * The update gate's state: the start-up check and install, the periodic check while running, and
 * the install the user asks for.
 */
export function useUpdateGate({
  updater,
  confirm,
  now = systemClock,
  log = logUpdateFailure,
}: UpdateGateDeps): UpdateGateModel {
  const [phase, setPhase] = useState<GatePhase>(
    updater ? { kind: "starting" } : { kind: "running" },
  );
  const [runningVersion, setRunningVersion] = useState<string | null>(updater ? null : APP_VERSION);
  const [lastCheck, setLastCheck] = useState<LastCheck | null>(null);
  const [pending, setPending] = useState<Pending | null>(null);
  // Read by callbacks that outlive the render they were made in.
  const pendingRef = useRef<Pending | null>(null);
  const phaseRef = useRef(phase.kind);
  const started = useRef(false);
  // Read after an await: the narrowing before it no longer holds.
  const currentPending = () => pendingRef.current;
  const currentPhase = () => phaseRef.current;

  useEffect(() => {
    phaseRef.current = phase.kind;
  }, [phase.kind]);

  const replacePending = useCallback(
    (next: Pending | null) => {
      const previous = pendingRef.current;
      pendingRef.current = next;
      setPending(next);
      // Each check hands out a new handle; the shell forgets the one no longer offered.
      if (updater && previous && previous.update.handle !== next?.update.handle) {
        updater.releaseUpdate(previous.update.handle).catch(() => undefined);
      }
    },
    [updater],
  );

  const showProgress = useCallback((atStartup: boolean) => {
    return (progress: UpdateProgress) => {
      setPhase({ kind: "updating", progress, atStartup });
    };
  }, []);

  // Start-up, once per page: no screen is shown until it ends. Effects may run twice in
  // development, so it is guarded rather than cancelled.
  useEffect(() => {
    if (!updater || started.current) return;
    started.current = true;
    updater.appVersion().then(setRunningVersion, () => undefined);
    void (async () => {
      const result = await checkForUpdate(updater, log);
      const checkedAt = now();
      setLastCheck(lastCheckOf(result, checkedAt));
      if (result.kind !== "found") {
        setPhase({ kind: "running" });
        return;
      }
      setPhase({ kind: "updating", progress: null, atStartup: true });
      try {
        await installUpdate(updater, result.update, showProgress(true));
      } catch (failure) {
        log("instalação na abertura", failure);
        const sentence = updateErrorText(failure);
        setLastCheck({ time: checkedAt, result: { kind: "installFailed", sentence } });
        updater.releaseUpdate(result.update.handle).catch(() => undefined);
        setPhase({ kind: "running" });
      }
    })();
  }, [updater, showProgress, now, log]);

  // Every 30 minutes while running; the wait starts afresh whenever the gate is running again.
  useEffect(() => {
    if (!updater || phase.kind !== "running") return;
    const timer = setInterval(() => {
      void checkForUpdate(updater, log).then((result) => {
        if (phaseRef.current !== "running") {
          if (result.kind === "found") {
            updater.releaseUpdate(result.update.handle).catch(() => undefined);
          }
          return;
        }
        const checkedAt = now();
        setLastCheck(lastCheckOf(result, checkedAt));
        if (result.kind === "found") replacePending({ update: result.update, foundAt: checkedAt });
      });
    }, PERIODIC_CHECK_MS);
    return () => {
      clearInterval(timer);
    };
  }, [updater, phase.kind, replacePending, now, log]);

  const installNow = useCallback(async () => {
    // The button stays in the title bar during an install; a second press must not start another.
    if (!updater || pendingRef.current === null || phaseRef.current !== "running") return;
    if (!(await confirm(INSTALL_NOW_QUESTION))) return;
    if (currentPhase() !== "running") return;
    // A check may have replaced the offer while the question was open.
    const chosen = currentPending();
    if (chosen === null) return;
    setPhase({ kind: "updating", progress: null, atStartup: false });
    try {
      await installUpdate(updater, chosen.update, showProgress(false));
    } catch (failure) {
      log("instalação pelo botão", failure);
      const sentence = updateErrorText(failure);
      setLastCheck({ time: chosen.foundAt, result: { kind: "installFailed", sentence } });
      replacePending(null);
      setPhase({ kind: "failed", message: sentence });
    }
  }, [updater, confirm, showProgress, replacePending, log]);

  const backToPanel = useCallback(() => {
    setPhase({ kind: "running" });
  }, []);

  const status = useMemo<UpdateStatus>(
    () => ({
      runningVersion,
      versionDetail: versionDetailText(lastCheck),
      availableVersion: pending?.update.version ?? null,
      installNow,
    }),
    [runningVersion, lastCheck, pending, installNow],
  );

  return { phase, status, backToPanel };
}
