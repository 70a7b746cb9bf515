import { ApiError } from "../../service/ApiError";
import { isRecord } from "../../service/responseBody";
import type { AddressFields } from "./addressTypes";

export const CEP_LENGTH_TEXT = "O CEP deve ter 8 dígitos.";
export const CEP_NOT_FOUND_TEXT = "CEP não encontrado ou sem rua definida (CEP geral).";
export const CEP_FAILED_TEXT = "Não foi possível buscar o CEP.";

/** The CEP's digits, which is what the lookup takes ("12020-270" → "12020270"). */
export function postalCodeDigits(text: string): string {
  return text.replace(/\D/g, "");
}

export function canLookUp(text: string): boolean {
  return postalCodeDigits(text).length === 8;
}

export interface PostalCodeAnswer {
  found: boolean;
  streetName: string | null;
  neighborhood: string | null;
}

function nonBlankText(value: unknown): string | null {
  return typeof value === "string" && value.trim() !== "" ? value : null;
}

/** Reads POST /order/postal-code-lookup; anything but found true reads as not found. */
export function readPostalCodeAnswer(raw: unknown): PostalCodeAnswer {
  if (!isRecord(raw) || raw.found !== true) {
    return { found: false, streetName: null, neighborhood: null };
  }
  return {
    found: true,
    streetName: nonBlankText(raw.streetName),
    neighborhood: nonBlankText(raw.neighborhood),
  };
}

/** The street the CEP names replaces the typed one; its neighbourhood only fills a blank one. */
export function applyPostalCodeAnswer(
  fields: AddressFields,
  answer: PostalCodeAnswer,
): AddressFields {
  return {
    ...fields,
    street: answer.streetName ?? fields.street,
    neighborhood:
      answer.neighborhood !== null && fields.neighborhood.trim() === ""
        ? answer.neighborhood
        : fields.neighborhood,
  };
}

export interface PostalCodeFailure {
  message: string;
  /** Only a service that did not answer is worth asking again as it stands. */
  retryOffered: boolean;
}

export function postalCodeFailure(error: unknown): PostalCodeFailure {
  if (!(error instanceof ApiError)) return { message: CEP_FAILED_TEXT, retryOffered: false };
  return {
    message: error.message.trim() === "" ? CEP_FAILED_TEXT : error.message,
    retryOffered: error.status === 502 || error.status === 0,
  };
}
