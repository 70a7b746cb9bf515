import { useRef, useState, type ClipboardEvent, type KeyboardEvent } from "react";
import { nextMoneyText, pastedMoneyText } from "./moneyInputRules";
import "./money.css";

export interface MoneyInputProps {
  /** The money text, owned by the screen ("1.234,56"). */
  value: string;
  onChange: (text: string) => void;
  placeholder?: string;
  disabled?: boolean;
  readOnly?: boolean;
  autoFocus?: boolean;
  onKeyDown?: (event: KeyboardEvent<HTMLInputElement>) => void;
  ariaLabel?: string;
  id?: string;
  name?: string;
  /** Smaller prefix and inner indent. */
  compact?: boolean;
  className?: string;
  inputClassName?: string;
}

function wholeTextSelected(input: HTMLInputElement): boolean {
  return (
    input.value !== "" && input.selectionStart === 0 && input.selectionEnd === input.value.length
  );
}

/** A money entry field: "R$" drawn inside, digits typed from the right, caret kept at the end. */
export function MoneyInput({
  value,
  onChange,
  placeholder = "0,00",
  disabled = false,
  readOnly = false,
  autoFocus = false,
  onKeyDown,
  ariaLabel,
  id,
  name,
  compact = false,
  className,
  inputClassName,
}: MoneyInputProps) {
  const replacing = useRef(false);
  const pointerFocus = useRef(false);
  const [focused, setFocused] = useState(false);
  const inert = disabled || readOnly;

  const boxClass = ["money-input", compact ? "money-input--compact" : "", className ?? ""]
    .filter((part) => part !== "")
    .join(" ");

  return (
    <span className={boxClass}>
      <span className="money-input__prefix" aria-hidden="true">
        R$
      </span>
      <input
        id={id}
        name={name}
        className={inputClassName ? `money-input__field ${inputClassName}` : "money-input__field"}
        type="text"
        inputMode="decimal"
        autoComplete="off"
        aria-label={ariaLabel}
        placeholder={placeholder}
        value={value}
        disabled={disabled}
        readOnly={readOnly}
        autoFocus={autoFocus}
        onFocus={(event) => {
          setFocused(true);
          event.currentTarget.select();
        }}
        onBlur={() => {
          setFocused(false);
        }}
        onMouseDown={(event) => {
          pointerFocus.current = document.activeElement !== event.currentTarget;
        }}
        onMouseUp={(event) => {
          // The mouse-up after a focusing press would collapse the selection the focus made.
          if (pointerFocus.current) event.preventDefault();
          pointerFocus.current = false;
        }}
        onSelect={(event) => {
          const input = event.currentTarget;
          const end = input.value.length;
          if (
            !wholeTextSelected(input) &&
            (input.selectionStart !== end || input.selectionEnd !== end)
          ) {
            input.setSelectionRange(end, end);
          }
        }}
        onKeyDown={(event) => {
          replacing.current = wholeTextSelected(event.currentTarget);
          onKeyDown?.(event);
        }}
        onChange={(event) => {
          if (inert) return;
          const next = nextMoneyText(value, event.currentTarget.value, replacing.current);
          replacing.current = false;
          onChange(next);
        }}
        onPaste={(event: ClipboardEvent<HTMLInputElement>) => {
          event.preventDefault();
          if (inert) return;
          const whole = wholeTextSelected(event.currentTarget);
          onChange(pastedMoneyText(value, event.clipboardData.getData("text"), whole));
        }}
      />
      <span className="money-input__live" aria-live="polite">
        {focused && value !== "" ? `R$ ${value}` : ""}
      </span>
    </span>
  );
}
