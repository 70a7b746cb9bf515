import { describe, expect, it } from "vitest";
import { readDataUseTerms } from "../dataUseTerms";
import { acceptedTerms, newerTerms, notAcceptedTerms } from "../testing/termsAnswers";
import { termsCardView, type TermsCardState } from "./termsCardState";

const read = (body: unknown): TermsCardState => ({ phase: "read", terms: readDataUseTerms(body) });

describe("termsCardView", () => {
  it.each([
    {
      what: "while reading",
      state: { phase: "loading" } as TermsCardState,
      view: { status: null, tone: null, action: null, readerShowsText: false },
    },
    {
      what: "after a failed read",
      state: { phase: "failed" } as TermsCardState,
      view: {
        status: "Não foi possível carregar o termo. Tente novamente.",
        tone: "danger",
        action: "retry",
        readerShowsText: false,
      },
    },
    {
      what: "accepted",
      state: read({ ...acceptedTerms, acceptedAt: null }),
      view: {
        status: "Aceito por Ana Souza. Versão 2026-10-27.",
        tone: "success",
        action: "read",
        readerShowsText: true,
      },
    },
    {
      what: "not accepted",
      state: read(notAcceptedTerms),
      view: {
        status: "O termo ainda não foi aceito pelo proprietário.",
        tone: "warning",
        action: "read",
        readerShowsText: true,
      },
    },
    {
      what: "newer terms in force",
      state: read(newerTerms),
      view: {
        status: "O termo ainda não foi aceito pelo proprietário.",
        tone: "warning",
        action: "read",
        readerShowsText: false,
      },
    },
  ])("$what", ({ state, view }) => {
    expect(termsCardView(state)).toEqual(view);
  });
});
