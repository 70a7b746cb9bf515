import type { AddressCheckHandle } from "./addressTypes";
import {
  distanceText,
  foundHeading,
  NO_FEE_TEXT,
  POSTAL_CODE_MISMATCH_TEXT,
  warningText,
} from "./foundAddressTexts";

/** The places the map service found for the address; the operator presses the right one. */
export function FoundAddresses({ check }: { check: AddressCheckHandle }) {
  const { options, chosenIndex } = check;
  if (options.length === 0 || check.state === "checking") return null;
  return (
    <section className="found-addresses" aria-label={foundHeading(options.length)}>
      <p className="found-addresses__heading">{foundHeading(options.length)}</p>
      {options.length > 1 && <p className="found-addresses__hint">Toque no endereço certo.</p>}
      <ul className="found-addresses__list">
        {options.map((option, index) => {
          const chosen = index === chosenIndex;
          const warning = warningText(option.warning);
          const classes = ["found-addresses__option"];
          if (chosen) classes.push("found-addresses__option--chosen");
          else if (warning !== null) classes.push("found-addresses__option--warned");
          return (
            <li key={`${index}:${option.formattedAddress}`}>
              <button
                type="button"
                className={classes.join(" ")}
                aria-pressed={chosen}
                disabled={option.warning === "tooFar"}
                onClick={() => {
                  check.choose(index);
                }}
              >
                <span className="found-addresses__address">{option.formattedAddress}</span>
                {option.distanceKm !== null && (
                  <span className="found-addresses__distance">
                    {distanceText(option.distanceKm)}
                  </span>
                )}
                {warning !== null && <span className="found-addresses__warning">{warning}</span>}
              </button>
            </li>
          );
        })}
      </ul>
      {options.some((option) => option.postalCodeMismatch) && (
        <p className="found-addresses__note">{POSTAL_CODE_MISMATCH_TEXT}</p>
      )}
      {check.state === "no_fee" && <p className="found-addresses__note">{NO_FEE_TEXT}</p>}
    </section>
  );
}
