import { useCallback, useEffect, useState } from "react";
import { api } from "../../service/api";
import { isRecord } from "../../service/responseBody";

/** GET /store/me as it came: headers read its name, owners its courier contact, pre-open its bands. */
export type StoreAnswer =
  { kind: "loading" } | { kind: "failed" } | { kind: "ready"; store: Record<string, unknown> };

export function storeName(answer: StoreAnswer): string | null {
  return answer.kind === "ready" && typeof answer.store.name === "string"
    ? answer.store.name
    : null;
}

/** The store's position when the answer holds both coordinates as numbers. */
export function storePosition(answer: StoreAnswer): { latitude: number; longitude: number } | null {
  if (answer.kind !== "ready") return null;
  const { latitude, longitude } = answer.store;
  return typeof latitude === "number" &&
    Number.isFinite(latitude) &&
    typeof longitude === "number" &&
    Number.isFinite(longitude)
    ? { latitude, longitude }
    : null;
}

export function useStoreAnswer(): { answer: StoreAnswer; reload: () => Promise<void> } {
  const [answer, setAnswer] = useState<StoreAnswer>({ kind: "loading" });
  const reload = useCallback(
    () =>
      api.get("/store/me").then(
        (store) => {
          setAnswer(isRecord(store) ? { kind: "ready", store } : { kind: "failed" });
        },
        () => {
          setAnswer({ kind: "failed" });
        },
      ),
    [],
  );
  useEffect(() => {
    void reload();
  }, [reload]);
  return { answer, reload };
}
