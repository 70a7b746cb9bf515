import { describe, expect, it } from "vitest";
import {
  isAccepted,
  isCurrent,
  readDataUseTerms,
  TERMS_VERSION,
  type DataUseTerms,
} from "./dataUseTerms";

describe("readDataUseTerms", () => {
  it.each([
    { body: null },
    { body: "2026-10-27" },
    { body: [{ version: TERMS_VERSION }] },
    { body: {} },
    { body: { version: 20261027 } },
    { body: { version: null, acceptedVersion: TERMS_VERSION } },
  ])("refuses $body as out of shape", ({ body }) => {
    expect(() => readDataUseTerms(body)).toThrow("Resposta do termo fora do formato.");
  });

  it.each([
    {
      what: "every field a text",
      body: {
        version: "v2",
        acceptedVersion: "v1",
        acceptedAt: "2026-10-28T15:04:00Z",
        acceptedByName: "Ana",
      },
      read: {
        version: "v2",
        acceptedVersion: "v1",
        acceptedAt: "2026-10-28T15:04:00Z",
        acceptedByName: "Ana",
      },
    },
    {
      what: "fields that are not texts read as null",
      body: {
        version: "v2",
        acceptedVersion: 1,
        acceptedAt: 1_700_000_000_000,
        acceptedByName: {},
      },
      read: { version: "v2", acceptedVersion: null, acceptedAt: null, acceptedByName: null },
    },
    {
      what: "missing fields read as null",
      body: { version: "v2" },
      read: { version: "v2", acceptedVersion: null, acceptedAt: null, acceptedByName: null },
    },
  ])("reads $what", ({ body, read }) => {
    expect(readDataUseTerms(body)).toEqual(read);
  });
});

describe("accepted and current", () => {
  const terms = (version: string, acceptedVersion: string | null): DataUseTerms => ({
    version,
    acceptedVersion,
    acceptedAt: null,
    acceptedByName: null,
  });

  it.each([
    { version: TERMS_VERSION, acceptedVersion: TERMS_VERSION, accepted: true, current: true },
    { version: TERMS_VERSION, acceptedVersion: null, accepted: false, current: true },
    { version: TERMS_VERSION, acceptedVersion: "2025-01-01", accepted: false, current: true },
    { version: "2027-03-01", acceptedVersion: TERMS_VERSION, accepted: false, current: false },
    { version: "2027-03-01", acceptedVersion: "2027-03-01", accepted: true, current: false },
    { version: "2027-03-01", acceptedVersion: null, accepted: false, current: false },
  ])(
    "version $version, accepted $acceptedVersion: accepted $accepted, current $current",
    ({ version, acceptedVersion, accepted, current }) => {
      expect(isAccepted(terms(version, acceptedVersion))).toBe(accepted);
      expect(isCurrent(terms(version, acceptedVersion))).toBe(current);
    },
  );

  it("carries the terms of 27 October 2026", () => {
    expect(TERMS_VERSION).toBe("2026-10-27");
  });
});
