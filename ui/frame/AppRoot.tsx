import { BrowserRouter } from "react-router-dom";
import { AppRoutes } from "./AppRoutes";
import { ConfirmProvider } from "./confirm/ConfirmProvider";
import { ScreenErrorBoundary } from "./ScreenErrorBoundary";
import { RouteTracker } from "./RouteTracker";
import { UpdateGate } from "./update/UpdateGate";

/**
 * Outermost first: the confirmation dialog (so the update gate can ask too), the update gate with
 * the window's header, and the error boundary around the router.
 */
export function AppRoot() {
  return (
    <ConfirmProvider>
      <UpdateGate>
        <ScreenErrorBoundary>
          <BrowserRouter>
            <RouteTracker />
            <AppRoutes />
          </BrowserRouter>
        </ScreenErrorBoundary>
      </UpdateGate>
    </ConfirmProvider>
  );
}
