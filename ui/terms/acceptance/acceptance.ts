import { ApiError } from "../../service/ApiError";
import { userErrorText } from "../../service/userErrorText";
import { isCurrent, readDataUseTerms, TERMS_VERSION, type DataUseTerms } from "../dataUseTerms";
import { ACCEPT_FAILED_TEXT } from "../messages";

export type AcceptResult =
  | { kind: "accepted" }
  /** The service's terms changed to a version this panel does not carry. */
  | { kind: "notCarried" }
  | { kind: "failed"; message: string };

/** Only an answer that records the carried version counts as accepted. */
export function resultOfAnswer(body: unknown): AcceptResult {
  try {
    if (readDataUseTerms(body).acceptedVersion === TERMS_VERSION) return { kind: "accepted" };
  } catch {
    // An answer out of shape recorded nothing the panel can vouch for.
  }
  return { kind: "failed", message: ACCEPT_FAILED_TEXT };
}

export interface AcceptanceRequests {
  post: () => Promise<unknown>;
  reread: () => Promise<DataUseTerms>;
}

/** A fresh read shows terms this panel does not carry; a read that fails shows nothing. */
async function newerInForce(requests: AcceptanceRequests): Promise<boolean> {
  try {
    return !isCurrent(await requests.reread());
  } catch {
    return false;
  }
}

/**
 * One acceptance. A 409 means the terms in force changed meanwhile: when a fresh read shows
 * them newer than this panel, the owner must update; a failure of that read changes nothing.
 */
export async function acceptOnce(requests: AcceptanceRequests): Promise<AcceptResult> {
  let body: unknown;
  try {
    body = await requests.post();
  } catch (error) {
    if (error instanceof ApiError && error.status === 409 && (await newerInForce(requests))) {
      return { kind: "notCarried" };
    }
    return { kind: "failed", message: userErrorText(error, ACCEPT_FAILED_TEXT) };
  }
  return resultOfAnswer(body);
}
