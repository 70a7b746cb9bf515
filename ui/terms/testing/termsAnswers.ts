import { TERMS_VERSION } from "../dataUseTerms";

// Bodies of GET /store/terms as the service sends them.

export const NEWER_VERSION = "2027-03-01";

export const acceptedTerms = {
  version: TERMS_VERSION,
  acceptedVersion: TERMS_VERSION,
  acceptedAt: "2026-10-28T15:04:00Z",
  acceptedByName: "Ana Souza",
};

export const notAcceptedTerms = {
  version: TERMS_VERSION,
  acceptedVersion: null,
  acceptedAt: null,
  acceptedByName: null,
};

/** The service holds terms newer than this panel's, which the store accepted last time. */
export const newerTerms = { ...acceptedTerms, version: NEWER_VERSION };
