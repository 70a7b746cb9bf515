// A courier is registered by first name and surname, so the store tells its couriers apart.

const LETTER = /\p{L}/gu;

function letterCount(word: string): number {
  return word.match(LETTER)?.length ?? 0;
}

/**
 * At least two words of two letters or more; the connective "e" between names is no word
 * ("Ana e Bia" counts Ana and Bia). Digits and signs are no letters, so "Ana S." is not full.
 */
export function isFullName(text: string): boolean {
  const words = text
    .normalize("NFC")
    .trim()
    .split(/\s+/u)
    .filter((word) => word !== "");
  const names = words.filter((word, index) => index === 0 || word.toLowerCase() !== "e");
  return names.length >= 2 && names.every((word) => letterCount(word) >= 2);
}
