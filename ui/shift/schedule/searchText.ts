// What the picker's search field sends: a phone or an ID as its digits, a name as typed.

/** Only what a phone or an ID is written with: digits, blanks, parentheses, "+", "-" and ".". */
const PHONE_OR_ID = /^[\d ()+\-.]*$/;

export const CANDIDATE_LIMIT = 10;

/** Trims and collapses blanks; a text made only of phone or ID characters keeps its digits. */
export function normalizeSearchText(text: string): string {
  const collapsed = text.trim().replace(/\s+/g, " ");
  return PHONE_OR_ID.test(collapsed) ? collapsed.replace(/\D/g, "") : collapsed;
}

/** GET /motoboy/schedule-candidates with `q` (only when there is something to look for) and `limit`. */
export function candidatesPath(text: string): string {
  const params = new URLSearchParams();
  const q = normalizeSearchText(text);
  if (q !== "") params.set("q", q);
  params.set("limit", String(CANDIDATE_LIMIT));
  return `/motoboy/schedule-candidates?${params.toString()}`;
}
