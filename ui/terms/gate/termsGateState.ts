import { isNoResponse } from "../../service/ApiError";
import { isAccepted, isCurrent, type DataUseTerms } from "../dataUseTerms";
import { TERMS_LOAD_FAILED_TEXT } from "../messages";

// What stands between a signed-in user and the screens: only the owner is stopped, until the
// store accepts the terms this panel carries.

export type TermsGateState =
  | { kind: "checking" }
  | { kind: "open" }
  | { kind: "accept"; storeName: string }
  | { kind: "update" }
  | { kind: "error"; message: string };

export type TermsGateEvent =
  | { type: "read"; terms: DataUseTerms; storeName: string }
  | { type: "readFailed"; error: unknown }
  | { type: "retry" }
  | { type: "accepted" }
  /** An acceptance was refused because the service's terms changed to ones not carried here. */
  | { type: "notCarried" };

/** Only the owner accepts the terms; everyone else goes straight through. */
export function initialGateState(role: string | null): TermsGateState {
  return role === "OWNER" ? { kind: "checking" } : { kind: "open" };
}

/** The error screen's sentence: a lost answer says why, anything else asks to try again. */
export function checkFailureText(error: unknown): string {
  if (isNoResponse(error)) {
    const { message } = error as Error;
    if (message.trim() !== "") return message;
  }
  return TERMS_LOAD_FAILED_TEXT;
}

function afterRead(terms: DataUseTerms, storeName: string): TermsGateState {
  if (isAccepted(terms)) return { kind: "open" };
  return isCurrent(terms) ? { kind: "accept", storeName } : { kind: "update" };
}

export function termsGateReducer(state: TermsGateState, event: TermsGateEvent): TermsGateState {
  switch (event.type) {
    case "read":
      return state.kind === "checking" ? afterRead(event.terms, event.storeName) : state;
    case "readFailed":
      return state.kind === "checking"
        ? { kind: "error", message: checkFailureText(event.error) }
        : state;
    case "retry":
      return state.kind === "error" ? { kind: "checking" } : state;
    case "accepted":
      return state.kind === "accept" ? { kind: "open" } : state;
    case "notCarried":
      return state.kind === "accept" ? { kind: "update" } : state;
  }
}
