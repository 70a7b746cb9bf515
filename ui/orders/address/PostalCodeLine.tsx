import { useId } from "react";
import { Button } from "../../frame/controls/Button";
import { TextInput } from "../../frame/controls/TextInput";
import type { AddressCheckHandle } from "./addressTypes";
import { canLookUp } from "./postalCodeLookup";

/** The CEP: sent with the address as typed, and able to look the street up by itself. */
export function PostalCodeLine({ check }: { check: AddressCheckHandle }) {
  const inputId = useId();
  const { message, retryOffered, running } = check.postalCode;
  const text = check.fields.postalCode;
  return (
    <div className="address-check__field">
      <label className="address-check__label" htmlFor={inputId}>
        CEP{" "}
        <span className="address-check__label-note">
          (opcional — busca a rua quando o endereço não é encontrado)
        </span>
      </label>
      <div className="address-check__row">
        <TextInput
          id={inputId}
          className="address-check__postal-code"
          value={text}
          placeholder="12020270"
          inputMode="numeric"
          autoComplete="off"
          onChange={(event) => {
            check.edit("postalCode", event.target.value);
          }}
          onKeyDown={(event) => {
            if (event.key !== "Enter") return;
            event.preventDefault();
            check.lookUpPostalCode();
          }}
        />
        <Button
          variant="secondary"
          aria-label="Buscar pelo CEP"
          disabled={running || !canLookUp(text)}
          onClick={check.lookUpPostalCode}
        >
          {running ? "…" : "Buscar"}
        </Button>
      </div>
      {message !== "" && (
        <div className="address-check__postal-code-message" role="status">
          <p>{message}</p>
          {retryOffered && (
            <Button
              variant="secondary"
              size="small"
              disabled={running}
              onClick={check.lookUpPostalCode}
            >
              Tentar novamente
            </Button>
          )}
        </div>
      )}
    </div>
  );
}
