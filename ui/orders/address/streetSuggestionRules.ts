import { isRecord } from "../../service/responseBody";

export const SUGGEST_DELAY_MS = 250;
export const SUGGEST_TIMEOUT_MS = 5_000;
export const MAX_SUGGESTIONS = 5;
const MIN_SUGGEST_LENGTH = 3;

export const SUGGESTIONS_LIST_ID = "street-suggestions";

export function suggestionId(index: number): string {
  return `${SUGGESTIONS_LIST_ID}-${index}`;
}

export interface StreetSuggestion {
  name: string;
  city: string | null;
}

/** Suggestions are asked for three characters or more, and not for the name just picked. */
export function wantsSuggestions(streetText: string, lastPicked: string | null): boolean {
  const text = streetText.trim();
  return text.length >= MIN_SUGGEST_LENGTH && text !== lastPicked;
}

function trimmedText(value: unknown): string | null {
  return typeof value === "string" && value.trim() !== "" ? value.trim() : null;
}

/** Reads POST /order/street-suggest: named entries only, in order, at most five. */
export function readSuggestions(raw: unknown): StreetSuggestion[] {
  if (!isRecord(raw) || !Array.isArray(raw.suggestions)) return [];
  const list: StreetSuggestion[] = [];
  for (const entry of raw.suggestions as unknown[]) {
    if (list.length === MAX_SUGGESTIONS) break;
    if (!isRecord(entry)) continue;
    const name = trimmedText(entry.name);
    if (name !== null) list.push({ name, city: trimmedText(entry.city) });
  }
  return list;
}

export function suggestionLabel(suggestion: StreetSuggestion): string {
  return suggestion.city === null ? suggestion.name : `${suggestion.name} — ${suggestion.city}`;
}

/** What a key does while the list is shown; "field" leaves the key to the street field. */
export type SuggestionKeyOutcome =
  | { kind: "move"; activeIndex: number }
  | { kind: "dismiss" }
  | { kind: "pick"; index: number }
  | { kind: "field" };

export function suggestionKey(
  key: string,
  activeIndex: number,
  count: number,
): SuggestionKeyOutcome {
  switch (key) {
    case "ArrowDown":
      return { kind: "move", activeIndex: Math.min(count - 1, activeIndex + 1) };
    case "ArrowUp":
      return { kind: "move", activeIndex: Math.max(-1, activeIndex - 1) };
    case "Escape":
      return { kind: "dismiss" };
    case "Enter":
      return activeIndex >= 0 && activeIndex < count
        ? { kind: "pick", index: activeIndex }
        : { kind: "field" };
    default:
      return { kind: "field" };
  }
}
