// The support trail keeps the user's recent steps and failed requests for the feedback form.
// Recording is not wired yet: these entry points exist so callers already report what they do,
// and each one must keep swallowing its own failures once it records.

export interface SupportTrail {
  screen(path: string): void;
  window(name: string): void;
  tap(label: string): void;
  apiError(method: string, path: string, status: number): void;
}

export const supportTrail: SupportTrail = {
  screen() {
    // Not recorded yet.
  },
  window() {
    // Not recorded yet.
  },
  tap() {
    // Not recorded yet.
  },
  apiError() {
    // Not recorded yet.
  },
};
