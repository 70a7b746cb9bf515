// The body of a user's report: the text, where the user was and what the support trail holds.
import type { TrailError, TrailSnapshot, TrailStep } from "../../frame/supportTrailLog";

export type FeedbackKind = "problem" | "suggestion";

export const FEEDBACK_TEXT_LIMIT = 500;
const VERSION_LIMIT = 40;
const COMMIT_LIMIT = 8;
const SCREEN_LIMIT = 80;
const STEP_NAME_LIMIT = 80;
const STEPS_SENT = 20;
const ERRORS_SENT = 10;

export interface FeedbackReport {
  kind: FeedbackKind;
  message: string;
  app: "desktop" | "painel";
  version: string;
  screen: string;
  online: boolean;
  pendingQueue: number;
  steps: TrailStep[];
  errors: TrailError[];
}

export interface FeedbackReportInput {
  kind: FeedbackKind;
  text: string;
  /** Running inside the desktop program. */
  shell: boolean;
  uiVersion: string;
  buildCommit: string;
  screen: string;
  /** The real-time channel is connected. */
  online: boolean;
  trail: TrailSnapshot;
}

/**
 * The first characters of a text, counted as the service counts them (code points), so a cut
 * never splits a character outside the basic plane.
 */
export function firstChars(text: string, limit: number): string {
  const chars = Array.from(text);
  return chars.length <= limit ? text : chars.slice(0, limit).join("");
}

export function charCount(text: string): number {
  return Array.from(text).length;
}

/** "1.2.3 (abcdef12)" with a build commit, the version alone without one. */
export function reportVersion(uiVersion: string, buildCommit: string): string {
  const commit = buildCommit.trim();
  const full = commit === "" ? uiVersion : `${uiVersion} (${firstChars(commit, COMMIT_LIMIT)})`;
  return firstChars(full, VERSION_LIMIT);
}

/** A kind is chosen, and a suggestion says something. */
export function maySendFeedback(kind: FeedbackKind | null, text: string): boolean {
  return kind === "problem" || (kind === "suggestion" && text.trim() !== "");
}

export function buildFeedbackReport(input: FeedbackReportInput): FeedbackReport {
  return {
    kind: input.kind,
    message: firstChars(input.text.trim(), FEEDBACK_TEXT_LIMIT),
    app: input.shell ? "desktop" : "painel",
    version: reportVersion(input.uiVersion, input.buildCommit),
    screen: firstChars(input.screen, SCREEN_LIMIT),
    online: input.online,
    pendingQueue: 0,
    steps: input.trail.steps
      .slice(-STEPS_SENT)
      .map((step) => ({ at: step.at, name: firstChars(step.name, STEP_NAME_LIMIT) })),
    errors: input.trail.errors.slice(-ERRORS_SENT).map((error) => ({ ...error })),
  };
}
