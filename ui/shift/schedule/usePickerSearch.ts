import { useEffect, useState } from "react";
import { api } from "../../service/api";
import {
  fetchCandidates,
  searchDelay,
  searchView,
  type SearchResult,
  type SearchView,
} from "./pickerSearch";

export interface PickerSearch {
  text: string;
  setText: (text: string) => void;
  view: SearchView;
  retry: () => void;
}

/**
 * The picker's search: asks at once for an empty text and 300 ms after the last key otherwise.
 * A newer key or retry cancels the wait, and an answer is shown only for its own text and retry.
 */
export function usePickerSearch(): PickerSearch {
  const [text, setText] = useState("");
  const [retries, setRetries] = useState(0);
  const [result, setResult] = useState<SearchResult | null>(null);

  useEffect(() => {
    let current = true;
    const key = { text, retry: retries };
    const ask = () => {
      void fetchCandidates((path) => api.get(path), text).then((answer) => {
        if (current) setResult({ key, answer });
      });
    };
    const delay = searchDelay(text);
    const timer = delay === 0 ? null : setTimeout(ask, delay);
    if (timer === null) ask();
    return () => {
      current = false;
      if (timer !== null) clearTimeout(timer);
    };
  }, [text, retries]);

  return {
    text,
    setText,
    view: searchView(result, { text, retry: retries }),
    retry: () => {
      setRetries((count) => count + 1);
    },
  };
}
