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
  replaceAddress(fields: AddressFields): void;
}
