import { Navigate, Outlet } from "react-router-dom";
import { isSignedIn } from "../service/session";
import { TermsGate } from "../terms/gate/TermsGate";

/**
 * Screens for a signed-in session; checked on every render, nothing cached. The owner meets the
 * data-use terms first.
 */
export function ProtectedLayout() {
  if (!isSignedIn()) return <Navigate to="/login" replace />;
  return (
    <TermsGate>
      <Outlet />
    </TermsGate>
  );
}
