import { useCallback, useEffect, useRef, useState, type KeyboardEvent } from "react";
import { api } from "../../service/api";
import {
  readSuggestions,
  suggestionKey,
  SUGGEST_DELAY_MS,
  SUGGEST_TIMEOUT_MS,
  wantsSuggestions,
  type StreetSuggestion,
  type SuggestionKeyOutcome,
} from "./streetSuggestionRules";

export interface StreetSuggestionsWiring {
  streetText: string;
  onEdit: (text: string) => void;
  /** Called with the picked name after the list has forgotten itself. */
  onPick: (name: string) => void;
  /** Enter that no suggestion took. */
  onEnter: () => void;
  onLeave: () => void;
}

async function askSuggestions(streetName: string): Promise<StreetSuggestion[]> {
  try {
    const raw = await api.post(
      "/order/street-suggest",
      { streetName },
      { timeoutMs: SUGGEST_TIMEOUT_MS },
    );
    return readSuggestions(raw);
  } catch {
    // Suggestions are a convenience: a failure just shows none.
    return [];
  }
}

/**
 * Street names for the text being typed: asked 250 ms after the last change, the answer to
 * an older text dropped, navigated with the arrow keys while the street field keeps the focus.
 */
export function useStreetSuggestions(wiring: StreetSuggestionsWiring) {
  const { streetText, onEdit, onPick, onEnter, onLeave } = wiring;
  const [suggestions, setSuggestions] = useState<StreetSuggestion[]>([]);
  const [lastPicked, setLastPicked] = useState<string | null>(null);
  const [dismissed, setDismissed] = useState(false);
  const [activeIndex, setActiveIndex] = useState(-1);
  // The block focuses the street field as it opens.
  const [focused, setFocused] = useState(true);
  const latestAsk = useRef(0);

  const wanted = wantsSuggestions(streetText, lastPicked);
  useEffect(() => {
    // Every change makes earlier asks stale, whether or not this one asks anything.
    const ask = ++latestAsk.current;
    if (!wanted) return;
    const timer = setTimeout(() => {
      void askSuggestions(streetText.trim()).then((list) => {
        if (ask === latestAsk.current) setSuggestions(list);
      });
    }, SUGGEST_DELAY_MS);
    return () => {
      clearTimeout(timer);
    };
  }, [streetText, wanted]);

  const list = wanted ? suggestions : [];
  const shown = focused && !dismissed && list.length > 0;

  const edit = useCallback(
    (text: string) => {
      setDismissed(false);
      setActiveIndex(-1);
      if (!wantsSuggestions(text, lastPicked)) setSuggestions([]);
      onEdit(text);
    },
    [lastPicked, onEdit],
  );

  const pick = (index: number) => {
    const picked = list[index];
    if (picked === undefined) return;
    setLastPicked(picked.name);
    setSuggestions([]);
    setActiveIndex(-1);
    onPick(picked.name);
  };

  const keyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    const outcome: SuggestionKeyOutcome = shown
      ? suggestionKey(event.key, activeIndex, list.length)
      : { kind: "field" };
    switch (outcome.kind) {
      case "move":
        event.preventDefault();
        setActiveIndex(outcome.activeIndex);
        return;
      case "dismiss":
        // The list closes; the dialog around it must not read this Escape as its own.
        event.preventDefault();
        event.stopPropagation();
        setDismissed(true);
        setActiveIndex(-1);
        return;
      case "pick":
        event.preventDefault();
        pick(outcome.index);
        return;
      default:
        if (event.key === "Enter") {
          event.preventDefault();
          onEnter();
        }
    }
  };

  return {
    list,
    shown,
    activeIndex: shown ? activeIndex : -1,
    edit,
    pick,
    keyDown,
    focus: () => {
      setFocused(true);
    },
    blur: () => {
      setFocused(false);
      onLeave();
    },
  };
}
