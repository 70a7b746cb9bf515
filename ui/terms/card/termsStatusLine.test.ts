import { describe, expect, it } from "vitest";
import { TERMS_VERSION, type DataUseTerms } from "../dataUseTerms";
import { termsStatusLine } from "./termsStatusLine";

// A moment written in local time, so the expected text holds in any time zone.
const localMoment = (year: number, month: number, day: number, hour: number, minute: number) =>
  new Date(year, month - 1, day, hour, minute).toISOString();

const accepted = (fields: Partial<DataUseTerms>): DataUseTerms => ({
  version: TERMS_VERSION,
  acceptedVersion: TERMS_VERSION,
  acceptedAt: null,
  acceptedByName: null,
  ...fields,
});

describe("termsStatusLine", () => {
  it.each([
    {
      what: "name and moment",
      terms: accepted({ acceptedByName: "Ana Souza", acceptedAt: localMoment(2026, 10, 28, 9, 5) }),
      line: "Aceito por Ana Souza em 28/10/2026 às 09:05. Versão 2026-10-27.",
    },
    {
      what: "no name nor moment",
      terms: accepted({}),
      line: "Aceito. Versão 2026-10-27.",
    },
    {
      what: "a moment without a name",
      terms: accepted({ acceptedAt: localMoment(2027, 1, 3, 23, 59) }),
      line: "Aceito em 03/01/2027 às 23:59. Versão 2026-10-27.",
    },
    {
      what: "a name and a moment that is no timestamp",
      terms: accepted({ acceptedByName: "Ana", acceptedAt: "ontem à noite" }),
      line: "Aceito por Ana. Versão 2026-10-27.",
    },
    {
      what: "a blank name",
      terms: accepted({ acceptedByName: "  " }),
      line: "Aceito. Versão 2026-10-27.",
    },
    {
      what: "the newer version in force accepted",
      terms: accepted({ version: "2027-03-01", acceptedVersion: "2027-03-01" }),
      line: "Aceito. Versão 2027-03-01.",
    },
  ])("accepted with $what: $line", ({ terms, line }) => {
    expect(termsStatusLine(terms)).toBe(line);
  });

  it.each([
    { what: "nothing accepted", fields: { acceptedVersion: null } },
    {
      what: "an older version accepted",
      fields: { acceptedVersion: "2025-05-01", acceptedByName: "Ana" },
    },
    {
      what: "the carried version accepted, a newer one in force",
      fields: { version: "2027-03-01" },
    },
  ])("not accepted with $what", ({ fields }) => {
    expect(termsStatusLine(accepted(fields))).toBe(
      "O termo ainda não foi aceito pelo proprietário.",
    );
  });
});
