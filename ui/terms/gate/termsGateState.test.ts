import { describe, expect, it } from "vitest";
import { ApiError } from "../../service/ApiError";
import { readDataUseTerms } from "../dataUseTerms";
import { acceptedTerms, newerTerms, notAcceptedTerms } from "../testing/termsAnswers";
import {
  checkFailureText,
  initialGateState,
  termsGateReducer,
  type TermsGateEvent,
  type TermsGateState,
} from "./termsGateState";

const LOAD_FAILED = "Não foi possível carregar o termo. Tente novamente.";

describe("initialGateState", () => {
  it.each([
    { role: "OWNER", state: { kind: "checking" } },
    { role: "CASHIER", state: { kind: "open" } },
    { role: "SUPER_ADMIN", state: { kind: "open" } },
  ])("$role starts $state.kind", ({ role, state }) => {
    expect(initialGateState(role)).toEqual(state);
  });
});

describe("after the check", () => {
  it.each([
    { what: "accepted", body: acceptedTerms, state: { kind: "open" } },
    {
      what: "not accepted, carried here",
      body: notAcceptedTerms,
      state: { kind: "accept", storeName: "Pizzaria Central" },
    },
    {
      what: "an older version accepted, the carried one in force",
      body: { ...acceptedTerms, acceptedVersion: "2025-05-01" },
      state: { kind: "accept", storeName: "Pizzaria Central" },
    },
    { what: "newer terms in force, not accepted", body: newerTerms, state: { kind: "update" } },
    {
      what: "newer terms in force, already accepted (another panel was updated)",
      body: { ...newerTerms, acceptedVersion: newerTerms.version },
      state: { kind: "open" },
    },
  ])("$what: $state.kind", ({ body, state }) => {
    const event: TermsGateEvent = {
      type: "read",
      terms: readDataUseTerms(body),
      storeName: "Pizzaria Central",
    };
    expect(termsGateReducer({ kind: "checking" }, event)).toEqual(state);
  });

  it.each([
    {
      what: "no answer, with the client's sentence",
      error: new ApiError("Sem conexão com o servidor. Verifique a conexão com a internet.", 0),
      message: "Sem conexão com o servidor. Verifique a conexão com a internet.",
    },
    { what: "no answer, without a sentence", error: new ApiError("", 0), message: LOAD_FAILED },
    {
      what: "a refusal with the service's sentence",
      error: new ApiError("Erro interno.", 500),
      message: LOAD_FAILED,
    },
    {
      what: "an answer out of shape",
      error: new Error("Resposta do termo fora do formato."),
      message: LOAD_FAILED,
    },
    { what: "something that is no error", error: "falhou", message: LOAD_FAILED },
  ])("a failure with $what shows “$message”", ({ error, message }) => {
    expect(checkFailureText(error)).toBe(message);
    expect(termsGateReducer({ kind: "checking" }, { type: "readFailed", error })).toEqual({
      kind: "error",
      message,
    });
  });
});

describe("moves that only some states take", () => {
  const checking: TermsGateState = { kind: "checking" };
  const open: TermsGateState = { kind: "open" };
  const accept: TermsGateState = { kind: "accept", storeName: "Loja" };
  const update: TermsGateState = { kind: "update" };
  const error: TermsGateState = { kind: "error", message: LOAD_FAILED };

  it.each([
    { from: error, event: { type: "retry" }, to: checking },
    { from: accept, event: { type: "retry" }, to: accept },
    { from: accept, event: { type: "accepted" }, to: open },
    { from: accept, event: { type: "notCarried" }, to: update },
    { from: update, event: { type: "accepted" }, to: update },
    { from: error, event: { type: "notCarried" }, to: error },
    {
      from: open,
      event: { type: "read", terms: readDataUseTerms(notAcceptedTerms), storeName: "Loja" },
      to: open,
    },
    { from: accept, event: { type: "readFailed", error: new ApiError("x", 0) }, to: accept },
  ] as { from: TermsGateState; event: TermsGateEvent; to: TermsGateState }[])(
    "$from.kind + $event.type → $to.kind",
    ({ from, event, to }) => {
      expect(termsGateReducer(from, event)).toEqual(to);
    },
  );
});
