import { useEffect, useState } from "react";
import { fetchTerms } from "../termsRequests";
import type { TermsCardState } from "./termsCardState";

/** Reads the terms when the card is shown and on every retry; a late answer after leaving is dropped. */
export function useTermsCardRead(): { state: TermsCardState; retry: () => void } {
  const [state, setState] = useState<TermsCardState>({ phase: "loading" });
  const [attempt, setAttempt] = useState(0);

  useEffect(() => {
    let current = true;
    fetchTerms().then(
      (terms) => {
        if (current) setState({ phase: "read", terms });
      },
      () => {
        if (current) setState({ phase: "failed" });
      },
    );
    return () => {
      current = false;
    };
  }, [attempt]);

  return {
    state,
    retry: () => {
      setState({ phase: "loading" });
      setAttempt((count) => count + 1);
    },
  };
}
