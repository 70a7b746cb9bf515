import { useEffect, useReducer } from "react";
import { currentRole } from "../../service/session";
import { fetchStoreName, fetchTerms } from "../termsRequests";
import { initialGateState, termsGateReducer } from "./termsGateState";

/** The gate's state; every time it is checking, the terms and the store's name are read anew. */
export function useTermsGate() {
  const [state, dispatch] = useReducer(termsGateReducer, currentRole(), initialGateState);
  const checking = state.kind === "checking";

  useEffect(() => {
    if (!checking) return undefined;
    let current = true;
    Promise.all([fetchTerms(), fetchStoreName()]).then(
      ([terms, storeName]) => {
        if (current) dispatch({ type: "read", terms, storeName });
      },
      (error: unknown) => {
        if (current) dispatch({ type: "readFailed", error });
      },
    );
    return () => {
      current = false;
    };
  }, [checking]);

  return {
    state,
    retry: () => {
      dispatch({ type: "retry" });
    },
    accepted: () => {
      dispatch({ type: "accepted" });
    },
    notCarried: () => {
      dispatch({ type: "notCarried" });
    },
  };
}
