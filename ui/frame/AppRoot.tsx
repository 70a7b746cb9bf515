import { BrowserRouter } from "react-router-dom";
import { AppRoutes } from "./AppRoutes";
import { isShellMode } from "./mode";
import { ScreenErrorBoundary } from "./ScreenErrorBoundary";
import { TitleBarPlaceholder } from "./TitleBarPlaceholder";

/**
 * The header slot and the error boundary around the router. The confirmation provider wraps all
 * of this, and the update gate sits between the header slot and the boundary.
 */
export function AppRoot() {
  return (
    <div className="app">
      {isShellMode() && <TitleBarPlaceholder />}
      <div className="app-content">
        <ScreenErrorBoundary>
          <BrowserRouter>
            <AppRoutes />
          </BrowserRouter>
        </ScreenErrorBoundary>
      </div>
    </div>
  );
}
