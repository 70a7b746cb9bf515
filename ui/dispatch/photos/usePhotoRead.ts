import { useEffect, useRef, useState } from "react";
import { api } from "../../service/api";
import { photoLoadFailure, type PhotoLoadState } from "./photoLoadState";

export interface PhotoReadOptions {
  /** Reads again when it changes (a newer photo of the same order). */
  readKey?: string;
  /** The picture already read by the opener: shown as it is, with no second read. */
  source?: string;
}

/**
 * One photo read through the API client (with the session's credentials), again on `retry` and
 * whenever the path or the read key change; an answer for an older read is dropped.
 */
export function usePhotoRead(path: string, { readKey = "", source }: PhotoReadOptions = {}) {
  const [attempt, setAttempt] = useState(0);
  const key = `${path}\u0000${readKey}\u0000${String(attempt)}`;
  const [read, setRead] = useState<{ key: string; state: PhotoLoadState } | null>(null);
  // The read found the photo deleted. Kept with the answer itself, not after the render it
  // causes, so a close that comes first still reports the photo gone.
  const goneKey = useRef<string | null>(null);

  useEffect(() => {
    if (source !== undefined) return undefined;
    let current = true;
    api.image(path).then(
      (image) => {
        if (!current) return;
        goneKey.current = null;
        setRead({ key, state: { phase: "ready", source: image } });
      },
      (error: unknown) => {
        if (!current) return;
        const failure = photoLoadFailure(error);
        goneKey.current = failure.gone ? key : null;
        setRead({ key, state: failure });
      },
    );
    return () => {
      current = false;
    };
  }, [path, key, source]);

  let state: PhotoLoadState = { phase: "loading" };
  if (source !== undefined) state = { phase: "ready", source };
  else if (read?.key === key) state = read.state;
  return {
    state,
    retry: () => {
      setAttempt((count) => count + 1);
    },
    isGone: () => goneKey.current === key,
  };
}
