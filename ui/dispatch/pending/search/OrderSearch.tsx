import { useEffect, useRef, useState } from "react";
import {
  MAX_SHOWN_RESULTS,
  moreResultsText,
  NO_RESULT_TEXT,
  type SearchResult,
} from "./searchResults";
import "../../cardsAndMenus.css";
import "./orderSearch.css";

export interface OrderSearchProps {
  text: string;
  onTextChange: (text: string) => void;
  /** Every result of the current search; null while there is no search. */
  results: SearchResult[] | null;
  onPick: (result: SearchResult) => void;
}

const HINT = "Buscar por número, nome, telefone ou rua";

/** The search box and the floating list of what it found. */
export function OrderSearch({ text, onTextChange, results, onPick }: OrderSearchProps) {
  const rootRef = useRef<HTMLDivElement>(null);
  const inputRef = useRef<HTMLInputElement>(null);
  const [open, setOpen] = useState(false);

  useEffect(() => {
    if (!open) return undefined;
    const closeOnOutsidePress = (event: PointerEvent | MouseEvent) => {
      if (!rootRef.current?.contains(event.target as Node)) setOpen(false);
    };
    document.addEventListener("mousedown", closeOnOutsidePress);
    return () => {
      document.removeEventListener("mousedown", closeOnOutsidePress);
    };
  }, [open]);

  const shown = open && results !== null;
  const visible = results?.slice(0, MAX_SHOWN_RESULTS) ?? [];
  const hidden = (results?.length ?? 0) - visible.length;

  return (
    <div className="order-search" ref={rootRef}>
      <svg
        className="order-search__icon"
        width={16}
        height={16}
        viewBox="0 0 24 24"
        fill="none"
        stroke="currentColor"
        strokeWidth={2}
        aria-hidden="true"
      >
        <circle cx="11" cy="11" r="7" />
        <path d="m20 20-4-4" />
      </svg>
      <input
        ref={inputRef}
        type="search"
        className="order-search__input"
        placeholder="Buscar pedido"
        aria-label={HINT}
        title={HINT}
        value={text}
        onChange={(event) => {
          onTextChange(event.target.value);
          setOpen(true);
        }}
        onFocus={() => {
          setOpen(true);
        }}
        onKeyDown={(event) => {
          if (event.key !== "Escape") return;
          event.preventDefault();
          onTextChange("");
          setOpen(false);
        }}
      />
      {text !== "" && (
        <button
          type="button"
          className="order-search__clear"
          aria-label="Limpar busca"
          title="Limpar busca"
          onClick={() => {
            onTextChange("");
            inputRef.current?.focus();
          }}
        >
          ✕
        </button>
      )}
      {shown && (
        <div className="order-search__results" role="listbox" aria-label="Resultados da busca">
          {visible.length === 0 && <p className="order-search__empty">{NO_RESULT_TEXT}</p>}
          {visible.map((result) => (
            <button
              key={`${result.kind}:${result.id}`}
              type="button"
              role="option"
              aria-selected="false"
              className="order-search__result"
              onClick={() => {
                onPick(result);
                setOpen(false);
              }}
            >
              <span className="order-search__result-title">
                {`#${result.displayId} · ${result.where}`}
              </span>
              {result.customer !== null && (
                <span className="order-search__result-customer">{result.customer}</span>
              )}
            </button>
          ))}
          {hidden > 0 && <p className="order-search__more">{moreResultsText(hidden)}</p>}
        </div>
      )}
    </div>
  );
}
