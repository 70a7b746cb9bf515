import { api } from "../service/api";
import { textField } from "../service/responseBody";
import { readDataUseTerms, TERMS_VERSION, type DataUseTerms } from "./dataUseTerms";

// The service's side of the terms: what is in force and accepted, the store's name, accepting.

export async function fetchTerms(): Promise<DataUseTerms> {
  return readDataUseTerms(await api.get("/store/terms"));
}

/** The name the acceptance line speaks for; an answer without one cannot be used. */
export async function fetchStoreName(): Promise<string> {
  const name = textField(await api.get("/store/me"), "name");
  if (name === null) throw new Error("Resposta da loja fora do formato.");
  return name;
}

/** Records the owner's acceptance of the version this panel carries; answers the terms after. */
export async function postAcceptance(): Promise<unknown> {
  return api.post("/store/terms/accept", { version: TERMS_VERSION });
}
