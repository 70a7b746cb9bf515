import { foldProgress, NO_PROGRESS, type UpdateProgress } from "./updateProgress";
import type { UpdateDescriptor, Updater } from "./updaterBridge";

export const INSTALL_TIMEOUT_MS = 300_000;

/**
 * Downloads, verifies and installs the update, reporting progress after every message. Where the
 * program does not end when the installer starts, it is restarted into the new version here.
 */
export async function installUpdate(
  updater: Updater,
  update: UpdateDescriptor,
  onProgress: (progress: UpdateProgress) => void,
): Promise<void> {
  let progress = NO_PROGRESS;
  await updater.downloadAndInstall(update.handle, INSTALL_TIMEOUT_MS, (message) => {
    progress = foldProgress(progress, message);
    onProgress(progress);
  });
  await updater.restartApp();
}
