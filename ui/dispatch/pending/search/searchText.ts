// How a typed search is read: one order number, phone digits, or words of the name and address.

export interface SearchQuery {
  /** The normalised text without "#" and white space. */
  numberKey: string;
  /** At least 4 digits when the text reads as a phone number, else null. */
  phoneKey: string | null;
  /** Words that must all occur in the name and address, or null when the text is no such search. */
  words: string[] | null;
}

const PHONE_CHARACTERS = /^[\d\s()+.-]*$/;
const MIN_PHONE_DIGITS = 4;
const MIN_WORD_SEARCH_LENGTH = 3;

/** Accents dropped (canonical decomposition less the combining marks), lower case. */
export function normalizeSearchText(text: string): string {
  return text
    .normalize("NFD")
    .replace(/[\u0300-\u036f]/g, "")
    .toLowerCase();
}

function digitsOf(text: string): string {
  return text.replace(/\D/g, "");
}

/** The keys of a search text; null when the text searches nothing. */
export function parseSearch(text: string): SearchQuery | null {
  const numberKey = normalizeSearchText(text).replace(/#/g, "").replace(/\s/g, "");
  if (numberKey === "") return null;
  const plain = text.replace(/#/g, " ").trim();
  const phoneDigits = digitsOf(plain);
  const phoneKey =
    PHONE_CHARACTERS.test(plain) && phoneDigits.length >= MIN_PHONE_DIGITS ? phoneDigits : null;
  const normalized = normalizeSearchText(plain);
  const words =
    /\p{L}/u.test(plain) && normalized.replace(/\s/g, "").length >= MIN_WORD_SEARCH_LENGTH
      ? normalized.split(/[^\p{L}\p{N}]+/u).filter((word) => word !== "")
      : null;
  return { numberKey, phoneKey, words };
}

export interface Searchable {
  displayId: string | null;
  customerName?: string | null;
  customerPhone?: string | null;
  streetName?: string | null;
  streetNumber?: string | null;
}

function phoneMatches(phone: string | null | undefined, key: string): boolean {
  const digits = digitsOf(phone ?? "");
  if (digits === "") return false;
  // Customers' phones are often stored without the country code the operator typed.
  return digits.includes(key) || (key.startsWith("55") && digits.includes(key.slice(2)));
}

/** Orders without a number never match: the search is for orders people can name. */
export function matchesSearch(item: Searchable, query: SearchQuery): boolean {
  if (item.displayId === null || item.displayId === "") return false;
  if (normalizeSearchText(item.displayId).includes(query.numberKey)) return true;
  if (query.phoneKey !== null && phoneMatches(item.customerPhone, query.phoneKey)) return true;
  if (query.words === null || query.words.length === 0) return false;
  const haystack = normalizeSearchText(
    [item.customerName, item.streetName, item.streetNumber]
      .filter((part): part is string => typeof part === "string" && part !== "")
      .join(" "),
  );
  return query.words.every((word) => haystack.includes(word));
}

/**
 * The orders a search leaves in the list: the matching ones, every order sharing a group with a
 * matching one, and the order that must always stay (the grouping anchor), in list order.
 */
export function visibleOrders<T extends Searchable & { id: string; groupId: string | null }>(
  orders: readonly T[],
  query: SearchQuery | null,
  alwaysShown: string | null = null,
): T[] {
  if (query === null) return [...orders];
  const matching = orders.filter((order) => matchesSearch(order, query));
  const ids = new Set(matching.map((order) => order.id));
  const groups = new Set(matching.map((order) => order.groupId).filter((id) => id !== null));
  return orders.filter(
    (order) =>
      ids.has(order.id) ||
      (order.groupId !== null && groups.has(order.groupId)) ||
      order.id === alwaysShown,
  );
}
