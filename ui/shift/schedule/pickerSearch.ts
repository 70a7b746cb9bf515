// The picker's result area: an answer counts only for the text and retry it was asked for.
import { candidatesPath, normalizeSearchText } from "./searchText";
import { normalizeCandidates, type ScheduleCandidate } from "./scheduleCandidate";
import { failureText } from "./failureText";

export const SEARCH_DEBOUNCE_MS = 300;
export const CANDIDATES_FAILED_TEXT = "Não foi possível carregar os motoboys.";

export interface SearchKey {
  text: string;
  retry: number;
}

export type SearchAnswer =
  { kind: "ready"; candidates: ScheduleCandidate[] } | { kind: "error"; message: string };

export type SearchView = { kind: "loading" } | SearchAnswer;

export interface SearchResult {
  key: SearchKey;
  answer: SearchAnswer;
}

/** An empty search asks at once; anything typed waits for the typing to pause. */
export function searchDelay(text: string): number {
  return normalizeSearchText(text) === "" ? 0 : SEARCH_DEBOUNCE_MS;
}

/** Loading until the answer for exactly this text and retry has come. */
export function searchView(result: SearchResult | null, key: SearchKey): SearchView {
  if (result?.key.text !== key.text || result.key.retry !== key.retry) {
    return { kind: "loading" };
  }
  return result.answer;
}

/** Asks the service for the candidates matching a text; never throws. */
export async function fetchCandidates(
  get: (path: string) => Promise<unknown>,
  text: string,
): Promise<SearchAnswer> {
  try {
    const candidates = normalizeCandidates(await get(candidatesPath(text)));
    return candidates === null
      ? { kind: "error", message: CANDIDATES_FAILED_TEXT }
      : { kind: "ready", candidates };
  } catch (error) {
    return { kind: "error", message: failureText(error, CANDIDATES_FAILED_TEXT) };
  }
}

/** What the result area says when the answer holds nobody. */
export function emptyResultText(text: string): string {
  return normalizeSearchText(text) === ""
    ? "Nenhum motoboy cadastrado. Cadastre em “Configurações”."
    : "Nenhum motoboy encontrado.";
}

/** The heading over an unfiltered list: the couriers scheduled most lately. */
export function resultHeading(text: string, count: number): string | null {
  return normalizeSearchText(text) === "" && count > 0
    ? "Mais escalados nos últimos 30 dias"
    : null;
}
