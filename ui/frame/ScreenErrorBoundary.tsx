import { Component, type ErrorInfo, type ReactNode } from "react";
import { reloadDocument } from "./documentNavigation";
import { reportClientError } from "./errorReport";
import { FailureScreen } from "./FailureScreen";

interface ScreenErrorBoundaryProps {
  children: ReactNode;
  /** Loads the document again at the same path. */
  onRetry?: () => void;
}

interface ScreenErrorBoundaryState {
  failed: boolean;
}

/** Catches rendering failures of the routed screens; once failed it stays so until a reload. */
export class ScreenErrorBoundary extends Component<
  ScreenErrorBoundaryProps,
  ScreenErrorBoundaryState
> {
  state: ScreenErrorBoundaryState = { failed: false };

  static getDerivedStateFromError(): ScreenErrorBoundaryState {
    return { failed: true };
  }

  componentDidCatch(error: unknown, info: ErrorInfo): void {
    reportClientError(error, info.componentStack ?? "");
  }

  render(): ReactNode {
    if (this.state.failed) return <FailureScreen onRetry={this.props.onRetry ?? reloadDocument} />;
    return this.props.children;
  }
}
