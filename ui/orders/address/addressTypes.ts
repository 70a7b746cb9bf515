export type AddressCheckState =
  "idle" | "checking" | "ok" | "no_fee" | "choose" | "not_found" | "unavailable";

/** The parts of a located address as the map service split them; any may be missing. */
export interface AddressParsed {
  streetName?: string;
  streetNumber?: string;
  neighborhood?: string;
  postalCode?: string;
}

/** One candidate location for the typed address. */
export interface AddressOption {
  token: string | null;
  formattedAddress: string;
  partialMatch: boolean;
  distanceKm: number | null;
  deliveryFee: number | null;
  parsed: AddressParsed;
  warning: null | "far" | "tooFar";
  postalCodeMismatch: boolean;
}

export interface AddressFields {
  street: string;
  number: string;
  neighborhood: string;
  postalCode: string;
}

/** What the dialog gives the block: the block writes the fee text and the dialog's error line. */
export interface AddressHost {
  setFeeText(text: string): void;
  setErrorLine(text: string): void;
}

export interface AddressCheckHandle {
  /** The four texts, owned by the block. */
  fields: AddressFields;
  state: AddressCheckState;
  /** The chosen option (its token and deliveryFee go with the order). */
  chosen: AddressOption | null;
  /** True exactly in no_fee, not_found, choose and unavailable. */
  feeTypeable: boolean;
  /** Fills the address as if the operator typed it (a reset), then a forced check when street and number are not blank. */
  replaceAddress: (fields: AddressFields) => void;

  // What the block itself renders and wires.
  /** The candidates of the last answer; the chosen one is options[chosenIndex]. */
  options: AddressOption[];
  chosenIndex: number | null;
  /** The notice of state unavailable. */
  unavailableMessage: string;
  postalCode: PostalCodeStatus;
  /** An edit by the operator; any but the neighbourhood drops what the last check found. */
  edit: (field: keyof AddressFields, text: string) => void;
  /** A field was left: checks unless this very address was checked already. */
  leave: () => void;
  /** Enter, "Buscar" and "Tentar novamente": checks even an address already checked. */
  checkNow: () => void;
  /** The operator clicked options[index]. */
  choose: (index: number) => void;
  /** A street suggestion was picked: checks at once, or answers false when the number is still blank. */
  pickStreet: (name: string) => boolean;
  lookUpPostalCode: () => void;
}

/** The CEP lookup as the CEP line shows it. */
export interface PostalCodeStatus {
  message: string;
  /** "Tentar novamente" is offered: the service did not answer. */
  retryOffered: boolean;
  running: boolean;
}
