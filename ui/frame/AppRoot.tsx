import { BrowserRouter } from "react-router-dom";
import { AppRoutes } from "./AppRoutes";
import { isShellMode } from "./mode";
import { ScreenErrorBoundary } from "./ScreenErrorBoundary";
import { ResizeEdges } from "./ResizeEdges";
import { RouteTracker } from "./RouteTracker";
import { TitleBar } from "./TitleBar";

/**
 * The header slot and the error boundary around the router. The confirmation provider wraps all
 * of this, and the update gate sits between the header slot and the boundary.
 */
export function AppRoot() {
  return (
    <div className="app">
      {isShellMode() && <TitleBar />}
      <div className="app-content">
        <ScreenErrorBoundary>
          <BrowserRouter>
            <RouteTracker />
            <AppRoutes />
          </BrowserRouter>
        </ScreenErrorBoundary>
      </div>
      {isShellMode() && <ResizeEdges />}
    </div>
  );
}
