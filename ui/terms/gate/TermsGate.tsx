import type { ReactNode } from "react";
import { TermsAcceptanceScreen } from "../acceptance/TermsAcceptanceScreen";
import { TermsErrorScreen } from "./TermsErrorScreen";
import { TermsUpdateScreen } from "./TermsUpdateScreen";
import { useTermsGate } from "./useTermsGate";
import "../../frame/screens.css";
import "./termsGate.css";

/** Stands in front of the signed-in screens until the owner has accepted the carried terms. */
export function TermsGate({ children }: { children: ReactNode }) {
  const { state, retry, accepted, notCarried } = useTermsGate();
  switch (state.kind) {
    case "open":
      return children;
    case "checking":
      return (
        <div className="full-screen full-screen--centred">
          <p className="terms-checking" role="status">
            Carregando…
          </p>
        </div>
      );
    case "accept":
      return (
        <TermsAcceptanceScreen
          storeName={state.storeName}
          onAccepted={accepted}
          onNotCarried={notCarried}
        />
      );
    case "update":
      return <TermsUpdateScreen />;
    case "error":
      return <TermsErrorScreen message={state.message} onRetry={retry} />;
  }
}
