import { Navigate, Outlet } from "react-router-dom";
import { isSignedIn } from "../service/session";

/** Screens for a signed-in session; checked on every render, nothing cached. */
export function ProtectedLayout() {
  if (!isSignedIn()) return <Navigate to="/login" replace />;
  return <Outlet />;
}
