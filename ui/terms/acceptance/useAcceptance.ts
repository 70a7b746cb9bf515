import { useState } from "react";
import { useActionRegistry } from "../../service/useActionRegistry";
import { userErrorText } from "../../service/userErrorText";
import { ACCEPT_FAILED_TEXT } from "../messages";
import { fetchTerms, postAcceptance } from "../termsRequests";
import { acceptOnce, type AcceptResult } from "./acceptance";

const ACCEPT_KEY = "terms";

export interface AcceptanceHandlers {
  onAccepted: () => void;
  onNotCarried: () => void;
}

/** One acceptance at a time: pressing again while one runs sends nothing. */
export function useAcceptance({ onAccepted, onNotCarried }: AcceptanceHandlers) {
  const registry = useActionRegistry();
  const [error, setError] = useState<string | null>(null);
  const accepting = registry.isRunning(ACCEPT_KEY);

  const accept = async () => {
    const outcome = await registry.run(ACCEPT_KEY, "accept", () => {
      setError(null);
      return acceptOnce({ post: postAcceptance, reread: fetchTerms });
    });
    // A second press while one runs.
    if (outcome.status === "busy") return;
    const result: AcceptResult =
      outcome.status === "ok"
        ? outcome.value
        : { kind: "failed", message: userErrorText(outcome.error, ACCEPT_FAILED_TEXT) };
    if (result.kind === "accepted") onAccepted();
    else if (result.kind === "notCarried") onNotCarried();
    else setError(result.message);
  };

  return { accepting, error, accept };
}
