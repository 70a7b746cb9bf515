// A returning customer: the service remembers the last manual order placed with a telephone, and
// the dialog offers its name and address. Nothing the operator typed is ever replaced.
import type { AddressFields } from "../address/addressTypes";
import { isRecord, textField } from "../../service/responseBody";
import { isBlank, type CustomerTextField } from "./entryForm";

/** Fewer digits than this cannot tell one customer from another. */
export const MIN_LOOKUP_DIGITS = 8;

export interface KnownCustomer {
  customerName: string | null;
  streetName: string;
  streetNumber: string;
  neighborhood: string | null;
  postalCode: string | null;
  complement: string | null;
  reference: string | null;
}

export function phoneDigits(phone: string): string {
  return phone.replace(/\D/g, "");
}

export function canLookUp(digits: string): boolean {
  return digits.length >= MIN_LOOKUP_DIGITS;
}

function trimmedOrNull(record: unknown, field: string): string | null {
  return textField(record, field)?.trim() ?? null;
}

/** The answer of POST /order/customer-lookup; null unless it names a street and a number. */
export function readKnownCustomer(reply: unknown): KnownCustomer | null {
  if (!isRecord(reply) || reply.found !== true) return null;
  const address = reply.address;
  const streetName = trimmedOrNull(address, "streetName");
  const streetNumber = trimmedOrNull(address, "streetNumber");
  if (streetName === null || streetNumber === null) return null;
  return {
    customerName: trimmedOrNull(reply, "customerName"),
    streetName,
    streetNumber,
    neighborhood: trimmedOrNull(address, "neighborhood"),
    postalCode: trimmedOrNull(address, "postalCode"),
    complement: trimmedOrNull(address, "complement"),
    reference: trimmedOrNull(address, "reference"),
  };
}

export function knownCustomerText(customer: KnownCustomer): string {
  const place = [customer.streetName, customer.streetNumber, customer.neighborhood]
    .filter((part) => part !== null)
    .join(", ");
  return customer.customerName === null
    ? `Cliente conhecido — ${place}`
    : `Cliente conhecido: ${customer.customerName} — ${place}`;
}

/** What the dialog holds now, as far as the offer may fill it. */
export interface OfferTarget {
  customerName: string;
  complement: string;
  reference: string;
  address: AddressFields;
}

export interface OfferFill {
  texts: Partial<Record<CustomerTextField, string>>;
  /** The whole address to put in the block, or null when the operator typed a street or number. */
  address: AddressFields | null;
}

function keepTyped(typed: string, offered: string | null): string {
  return isBlank(typed) ? (offered ?? "") : typed;
}

/**
 * What "Usar dados" would fill, or null when it would fill nothing. The address is taken only
 * when both street and number are blank (half of one address and half of another is worse than
 * either); a neighbourhood or CEP already typed stays.
 */
export function offerFill(customer: KnownCustomer, target: OfferTarget): OfferFill | null {
  const texts: Partial<Record<CustomerTextField, string>> = {};
  const offered: Record<CustomerTextField, string | null> = {
    customerName: customer.customerName,
    complement: customer.complement,
    reference: customer.reference,
  };
  for (const field of ["customerName", "complement", "reference"] as const) {
    const value = offered[field];
    if (value !== null && isBlank(target[field])) texts[field] = value;
  }
  const { address } = target;
  const addressBlank = isBlank(address.street) && isBlank(address.number);
  const newAddress = addressBlank
    ? {
        street: customer.streetName,
        number: customer.streetNumber,
        neighborhood: keepTyped(address.neighborhood, customer.neighborhood),
        postalCode: keepTyped(address.postalCode, customer.postalCode),
      }
    : null;
  if (newAddress === null && Object.keys(texts).length === 0) return null;
  return { texts, address: newAddress };
}
