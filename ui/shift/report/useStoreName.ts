import { useEffect, useState } from "react";
import { isRecord } from "../../service/responseBody";
import { api } from "../../service/api";
import type { StoreNameState } from "./print/printAvailability";

/** The store's name for the printed report, read once when the report opens. */
export function useStoreName(): StoreNameState {
  const [store, setStore] = useState<StoreNameState>({ state: "loading" });
  useEffect(() => {
    let current = true;
    api.get("/store/me").then(
      (answer) => {
        if (!current) return;
        const name = isRecord(answer) && typeof answer.name === "string" ? answer.name : null;
        setStore(name === null ? { state: "error" } : { state: "ready", name });
      },
      () => {
        if (current) setStore({ state: "error" });
      },
    );
    return () => {
      current = false;
    };
  }, []);
  return store;
}
