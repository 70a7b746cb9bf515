import type { RefObject } from "react";
import { TextInput } from "../../frame/controls/TextInput";
import { suggestionId, suggestionLabel, SUGGESTIONS_LIST_ID } from "./streetSuggestionRules";
import { useStreetSuggestions, type StreetSuggestionsWiring } from "./useStreetSuggestions";

export interface StreetSuggestionsProps extends StreetSuggestionsWiring {
  inputId: string;
  inputRef: RefObject<HTMLInputElement | null>;
}

/** The street field as a combo box, with the names the map service knows listed under it. */
export function StreetSuggestions({ inputId, inputRef, ...wiring }: StreetSuggestionsProps) {
  const suggestions = useStreetSuggestions(wiring);
  const { list, shown, activeIndex } = suggestions;
  return (
    <div className="street-suggestions">
      <TextInput
        ref={inputRef}
        id={inputId}
        value={wiring.streetText}
        placeholder="Ex.: Av. Independência"
        autoComplete="off"
        role="combobox"
        aria-autocomplete="list"
        aria-controls={SUGGESTIONS_LIST_ID}
        aria-expanded={shown}
        aria-activedescendant={activeIndex >= 0 ? suggestionId(activeIndex) : undefined}
        onChange={(event) => {
          suggestions.edit(event.target.value);
        }}
        onKeyDown={suggestions.keyDown}
        onFocus={suggestions.focus}
        onBlur={suggestions.blur}
      />
      <div className="street-suggestions__popup" hidden={!shown}>
        <ul id={SUGGESTIONS_LIST_ID} role="listbox" aria-label="Sugestões de rua">
          {list.map((suggestion, index) => (
            <li
              key={`${index}:${suggestion.name}`}
              id={suggestionId(index)}
              role="option"
              aria-selected={index === activeIndex}
              className={
                index === activeIndex
                  ? "street-suggestions__entry street-suggestions__entry--active"
                  : "street-suggestions__entry"
              }
              onMouseDown={(event) => {
                // The field keeps the focus, so leaving it starts no check.
                event.preventDefault();
                suggestions.pick(index);
              }}
            >
              {suggestionLabel(suggestion)}
            </li>
          ))}
        </ul>
        <p className="street-suggestions__credit">Ruas: © colaboradores do OpenStreetMap</p>
      </div>
    </div>
  );
}
