import { useEffect, useId, useRef } from "react";
import { Button } from "../../frame/controls/Button";
import { TextInput } from "../../frame/controls/TextInput";
import type { AddressCheckHandle } from "./addressTypes";
import { CheckNotice } from "./CheckNotice";
import { FoundAddresses } from "./FoundAddresses";
import { PostalCodeLine } from "./PostalCodeLine";
import { StreetSuggestions } from "./StreetSuggestions";
import "./addressCheck.css";

/** The order's address: street with suggestions, number, neighbourhood, CEP and what the map found. */
export function AddressCheck({ check }: { check: AddressCheckHandle }) {
  const streetId = useId();
  const numberId = useId();
  const neighborhoodId = useId();
  const neighborhoodHintId = useId();
  const streetRef = useRef<HTMLInputElement>(null);
  const numberRef = useRef<HTMLInputElement>(null);
  const { fields } = check;
  const checking = check.state === "checking";

  useEffect(() => {
    streetRef.current?.focus();
  }, []);

  return (
    <div className="address-check">
      <div className="address-check__street-line">
        <div className="address-check__field address-check__field--street">
          <label className="address-check__label" htmlFor={streetId}>
            Rua *
          </label>
          <StreetSuggestions
            inputId={streetId}
            inputRef={streetRef}
            streetText={fields.street}
            onEdit={(text) => {
              check.edit("street", text);
            }}
            onPick={(name) => {
              if (!check.pickStreet(name)) numberRef.current?.focus();
            }}
            onEnter={check.checkNow}
            onLeave={check.leave}
          />
        </div>
        <div className="address-check__field address-check__field--number">
          <label className="address-check__label" htmlFor={numberId}>
            Número *
          </label>
          <TextInput
            ref={numberRef}
            id={numberId}
            value={fields.number}
            placeholder="1250"
            autoComplete="off"
            onChange={(event) => {
              check.edit("number", event.target.value);
            }}
            onKeyDown={(event) => {
              if (event.key !== "Enter") return;
              event.preventDefault();
              check.checkNow();
            }}
            onBlur={check.leave}
          />
        </div>
        <Button
          className="address-check__search"
          variant="secondary"
          disabled={checking || fields.street.trim() === "" || fields.number.trim() === ""}
          onClick={check.checkNow}
        >
          {checking ? "Buscando…" : "Buscar"}
        </Button>
      </div>
      <div className="address-check__field">
        <label className="address-check__label" htmlFor={neighborhoodId}>
          Bairro
        </label>
        <TextInput
          id={neighborhoodId}
          value={fields.neighborhood}
          placeholder="Ex.: Centro"
          aria-describedby={neighborhoodHintId}
          onChange={(event) => {
            check.edit("neighborhood", event.target.value);
          }}
        />
        <p id={neighborhoodHintId} className="address-check__hint">
          Texto livre, lido pelo motoboy. Não interfere na busca.
        </p>
      </div>
      <PostalCodeLine check={check} />
      <FoundAddresses check={check} />
      <CheckNotice check={check} />
    </div>
  );
}
