// Small builders for the order entry tests.
import type { AddressFields, AddressOption } from "../address/addressTypes";
import { EMPTY_ENTRY_FORM, type OrderEntryForm } from "./entryForm";
import type { CheckedAddress } from "./manualOrderBody";

export function entryForm(overrides: Partial<OrderEntryForm> = {}): OrderEntryForm {
  return { ...EMPTY_ENTRY_FORM, ...overrides };
}

export function addressFields(overrides: Partial<AddressFields> = {}): AddressFields {
  return {
    street: "Av. Independência",
    number: "1250",
    neighborhood: "",
    postalCode: "",
    ...overrides,
  };
}

export function addressOption(overrides: Partial<AddressOption> = {}): AddressOption {
  return {
    token: "loc-1",
    formattedAddress: "Av. Independência, 1250 - Centro, Taubaté - SP",
    partialMatch: false,
    distanceKm: 2.4,
    deliveryFee: 7.5,
    parsed: {},
    warning: null,
    postalCodeMismatch: false,
    ...overrides,
  };
}

export function checkedAddress(overrides: Partial<CheckedAddress> = {}): CheckedAddress {
  return { fields: addressFields(), state: "idle", chosen: null, ...overrides };
}
