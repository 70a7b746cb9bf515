import { useRef, type ChangeEvent, type KeyboardEvent } from "react";
import { TextInput } from "../../../frame/controls/TextInput";
import { caretInMask, editContact, maskContact } from "./contactMask";

export interface ContactPhoneFieldProps {
  digits: string;
  onDigitsChange: (digits: string) => void;
  invalid: boolean;
  disabled?: boolean;
  autoFocus?: boolean;
  onEnter?: () => void;
}

function isForwardDelete(event: ChangeEvent<HTMLInputElement>, lastKey: string | null): boolean {
  const { inputType } = event.nativeEvent as InputEvent;
  return inputType === "deleteContentForward" || lastKey === "Delete";
}

/** A Brazilian phone with area code, masked as typed; its value is the digits alone. */
export function ContactPhoneField({
  digits,
  onDigitsChange,
  invalid,
  disabled = false,
  autoFocus = false,
  onEnter,
}: ContactPhoneFieldProps) {
  const lastKey = useRef<string | null>(null);
  return (
    <TextInput
      type="tel"
      inputMode="numeric"
      autoComplete="tel-national"
      placeholder="(12) 99999-9999"
      aria-label="Contato para os motoboys"
      required
      aria-invalid={invalid || undefined}
      value={maskContact(digits)}
      disabled={disabled}
      autoFocus={autoFocus}
      onKeyDown={(event: KeyboardEvent<HTMLInputElement>) => {
        lastKey.current = event.key;
        if (event.key === "Enter" && onEnter !== undefined) {
          event.preventDefault();
          onEnter();
        }
      }}
      onChange={(event) => {
        const field = event.currentTarget;
        const edit = editContact(digits, {
          text: field.value,
          caret: field.selectionStart ?? field.value.length,
          forwardDelete: isForwardDelete(event, lastKey.current),
        });
        lastKey.current = null;
        const mask = maskContact(edit.digits);
        // Written at once, so the caret can be placed before React renders the same text.
        field.value = mask;
        const caret = caretInMask(mask, edit.digitsBeforeCaret);
        field.setSelectionRange(caret, caret);
        onDigitsChange(edit.digits);
      }}
    />
  );
}
