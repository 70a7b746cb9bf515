import { RecordFormatError } from "../../dispatch/records/readFields";
import { ApiError } from "../../service/ApiError";
import { GENERIC_FAILURE_TEXT } from "../../service/messages";

// How a failed request of the iFood stores page becomes a notice the operator can act on.

export type IfoodOperation =
  | "loadStores"
  | "loadStore"
  | "loadPauses"
  | "createPause"
  | "removePause"
  | "loadHours"
  | "saveHours";

export type NoticeTone = "info" | "warning" | "error";

export interface IfoodErrorNotice {
  tone: NoticeTone;
  title: string;
  message: string;
  /** A "Tentar novamente" button may be offered. */
  retryable: boolean;
  /** The store is gone from iFood: the store list must be read again. */
  refresh: boolean;
}

export const OPERATION_TITLES: Readonly<Record<IfoodOperation, string>> = {
  loadStores: "Não foi possível carregar as lojas do iFood",
  loadStore: "Não foi possível carregar a loja",
  loadPauses: "Não foi possível carregar as pausas",
  createPause: "Não foi possível criar a pausa",
  removePause: "Não foi possível encerrar a pausa",
  loadHours: "Não foi possível carregar o horário",
  saveHours: "Não foi possível salvar o horário",
};

/** Writes that may have taken effect although no answer came back. */
const MAY_HAVE_HAPPENED: Partial<Record<IfoodOperation, string>> = {
  createPause: "A pausa pode ter sido criada. Verifique a lista antes de repetir.",
  removePause: "A pausa pode ter sido encerrada. Verifique a lista antes de repetir.",
  saveHours: "O horário pode ter sido salvo. Verifique a semana antes de repetir.",
};

export const NOT_RELEASED_TITLE = "Aguardando liberação do iFood";
export const NOT_RELEASED_TEXT =
  "Pausas e horários são configurados pelo Gestor de Pedidos até a liberação do iFood.";
export const NOT_CONFIGURED_TITLE = "Integração com o iFood desativada";
export const NOT_CONFIGURED_TEXT = "A integração com o iFood não está ativa neste servidor.";
export const NO_ANSWER_TEXT = "Sem resposta do servidor. Tente novamente.";
export const TRY_AGAIN_TEXT = "Tente novamente.";

const PASSING_CODES = new Set(["IFOOD_UNAVAILABLE", "IFOOD_RATE_LIMITED"]);

/** What a failure says about itself: the status (0 without an answer), code and message. */
export interface FailureFacts {
  status: number | null;
  code: string | null;
  message: string | null;
}

function nonBlank(text: string | null | undefined): string | null {
  const trimmed = text?.trim() ?? "";
  return trimmed === "" ? null : trimmed;
}

export function failureFacts(error: unknown): FailureFacts {
  if (error instanceof ApiError) {
    return { status: error.status, code: error.code, message: nonBlank(error.message) };
  }
  // An answer in a shape the page cannot read carries its own pt-BR sentence.
  if (error instanceof RecordFormatError) {
    return { status: null, code: null, message: error.message };
  }
  return { status: null, code: null, message: null };
}

/** The service's own reason; the client's generic sentence is none. */
function serviceReason(facts: FailureFacts): string | null {
  return facts.message === GENERIC_FAILURE_TEXT ? null : facts.message;
}

export function ifoodErrorNotice(error: unknown, operation: IfoodOperation): IfoodErrorNotice {
  const facts = failureFacts(error);
  const title = OPERATION_TITLES[operation];
  if (facts.code === "IFOOD_NOT_RELEASED") {
    return {
      tone: "info",
      title: NOT_RELEASED_TITLE,
      message: NOT_RELEASED_TEXT,
      retryable: false,
      refresh: false,
    };
  }
  if (facts.code === "IFOOD_NOT_CONFIGURED") {
    return {
      tone: "warning",
      title: NOT_CONFIGURED_TITLE,
      message: serviceReason(facts) ?? NOT_CONFIGURED_TEXT,
      retryable: false,
      refresh: false,
    };
  }
  if (facts.status === 0) {
    const mayHaveHappened = MAY_HAVE_HAPPENED[operation];
    const base = facts.message ?? NO_ANSWER_TEXT;
    return {
      tone: "error",
      title,
      message: mayHaveHappened === undefined ? base : `${base} ${mayHaveHappened}`,
      retryable: true,
      refresh: false,
    };
  }
  const status = facts.status ?? 0;
  return {
    tone: "error",
    title,
    message: serviceReason(facts) ?? TRY_AGAIN_TEXT,
    retryable: (facts.code !== null && PASSING_CODES.has(facts.code)) || status >= 500,
    refresh: facts.code === "IFOOD_NOT_FOUND" || status === 404,
  };
}

/** A notice of the page's own making, never retried (a replacement that left the old pause). */
export function warningNotice(title: string, message: string): IfoodErrorNotice {
  return { tone: "warning", title, message, retryable: false, refresh: false };
}
