import { isRecord } from "../service/responseBody";

/** The version of the terms whose text this panel carries. */
export const TERMS_VERSION = "2026-10-27";

export const TERMS_FORMAT_ERROR_TEXT = "Resposta do termo fora do formato.";

/** The store's terms as the service sees them: the version in force and the last acceptance. */
export interface DataUseTerms {
  version: string;
  acceptedVersion: string | null;
  acceptedAt: string | null;
  acceptedByName: string | null;
}

export class TermsFormatError extends Error {
  constructor() {
    super(TERMS_FORMAT_ERROR_TEXT);
    this.name = "TermsFormatError";
  }
}

function textOrNull(value: unknown): string | null {
  return typeof value === "string" ? value : null;
}

/** Reads the body of GET /store/terms and POST /store/terms/accept. */
export function readDataUseTerms(body: unknown): DataUseTerms {
  if (!isRecord(body) || typeof body.version !== "string") throw new TermsFormatError();
  return {
    version: body.version,
    acceptedVersion: textOrNull(body.acceptedVersion),
    acceptedAt: textOrNull(body.acceptedAt),
    acceptedByName: textOrNull(body.acceptedByName),
  };
}

/** The store accepted the version in force. */
export function isAccepted(terms: DataUseTerms): boolean {
  return terms.acceptedVersion !== null && terms.acceptedVersion === terms.version;
}

/** The version in force is the one this panel carries. */
export function isCurrent(terms: DataUseTerms): boolean {
  return terms.version === TERMS_VERSION;
}
