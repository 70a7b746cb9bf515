import {
  logUpdateFailure,
  NO_ANSWER_SENTENCE,
  updateErrorText,
  type UpdateFailureLog,
} from "./updateErrorText";
import type { UpdateDescriptor, Updater } from "./updaterBridge";

/** The time limit the shell gets for one check. */
export const CHECK_TIMEOUT_MS = 5_000;
/** The shell may not keep its own limit; the UI waits one second more, no longer. */
export const CHECK_UI_LIMIT_MS = CHECK_TIMEOUT_MS + 1_000;

export type CheckResult =
  | { kind: "none" }
  | { kind: "found"; update: UpdateDescriptor }
  | { kind: "failed"; sentence: string };

/**
 * Asks the shell for a newer version, waiting at most CHECK_UI_LIMIT_MS. An update that arrives
 * after the wait was given up is released, so the shell does not keep it.
 */
export async function checkForUpdate(
  updater: Updater,
  log: UpdateFailureLog = logUpdateFailure,
): Promise<CheckResult> {
  let gaveUp = false;
  const answered = updater.checkUpdate(CHECK_TIMEOUT_MS).then(
    (update): CheckResult => {
      if (update === null) return { kind: "none" };
      if (gaveUp) updater.releaseUpdate(update.handle).catch(() => undefined);
      return { kind: "found", update };
    },
    (failure: unknown): CheckResult => {
      if (!gaveUp) log("consulta", failure);
      return { kind: "failed", sentence: updateErrorText(failure) };
    },
  );
  let timer: ReturnType<typeof setTimeout> | undefined;
  const limit = new Promise<CheckResult>((resolve) => {
    timer = setTimeout(() => {
      gaveUp = true;
      log("consulta", "sem resposta no prazo");
      resolve({ kind: "failed", sentence: NO_ANSWER_SENTENCE });
    }, CHECK_UI_LIMIT_MS);
  });
  try {
    return await Promise.race([answered, limit]);
  } finally {
    clearTimeout(timer);
  }
}
