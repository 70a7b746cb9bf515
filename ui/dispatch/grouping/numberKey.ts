/** The first run of digits of a street number without leading zeros; null when there is none. */
export function numberKey(streetNumber: string | null | undefined): string | null {
  const digits = /\d+/.exec(streetNumber ?? "")?.[0] ?? "";
  const key = digits.replace(/^0+/, "");
  return key === "" ? null : key;
}
