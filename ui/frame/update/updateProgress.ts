// Download progress as the shell reports it on the progress channel.
import { isRecord } from "../../service/responseBody";

export interface UpdateProgress {
  downloaded: number;
  /** Null when the server did not tell the size. */
  total: number | null;
}

export const NO_PROGRESS: UpdateProgress = { downloaded: 0, total: null };

function numberField(data: unknown, field: string): number | null {
  if (!isRecord(data)) return null;
  const value = data[field];
  return typeof value === "number" && Number.isFinite(value) && value >= 0 ? value : null;
}

/** "Started" gives the size, each "Progress" adds its chunk; anything else changes nothing. */
export function foldProgress(progress: UpdateProgress, message: unknown): UpdateProgress {
  if (!isRecord(message)) return progress;
  if (message.event === "Started") {
    return { ...progress, total: numberField(message.data, "contentLength") };
  }
  if (message.event === "Progress") {
    const chunk = numberField(message.data, "chunkLength") ?? 0;
    return { ...progress, downloaded: progress.downloaded + chunk };
  }
  return progress;
}

/** The filled share of the bar in whole per cent; null while it cannot be known. */
export function progressPercent(progress: UpdateProgress | null): number | null {
  if (progress === null || progress.total === null || progress.total <= 0) return null;
  return Math.min(100, Math.round((progress.downloaded / progress.total) * 100));
}
