import { isAccepted, isCurrent, type DataUseTerms } from "../dataUseTerms";
import { TERMS_LOAD_FAILED_TEXT } from "../messages";
import { termsStatusLine } from "./termsStatusLine";

export type TermsCardState =
  { phase: "loading" } | { phase: "failed" } | { phase: "read"; terms: DataUseTerms };

export interface TermsCardView {
  /** The line under the title; none while reading. */
  status: string | null;
  tone: "success" | "warning" | "danger" | null;
  /** The card's one button: "Ler termo" once read, "Tentar novamente" after a failure. */
  action: "read" | "retry" | null;
  /** The reader shows the text only when the version in force is the one carried here. */
  readerShowsText: boolean;
}

export function termsCardView(state: TermsCardState): TermsCardView {
  switch (state.phase) {
    case "loading":
      return { status: null, tone: null, action: null, readerShowsText: false };
    case "failed":
      return {
        status: TERMS_LOAD_FAILED_TEXT,
        tone: "danger",
        action: "retry",
        readerShowsText: false,
      };
    case "read":
      return {
        status: termsStatusLine(state.terms),
        tone: isAccepted(state.terms) ? "success" : "warning",
        action: "read",
        readerShowsText: isCurrent(state.terms),
      };
  }
}
