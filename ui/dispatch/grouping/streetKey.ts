// Street names typed by hand and by iFood differ in abbreviations and accents; the key
// compares them as one would read them aloud.

/** Abbreviations that stand for a street kind as the first word, point or no point. */
const FIRST_WORD_ALWAYS: Record<string, string> = { r: "rua", av: "avenida" };

/** Only with a point ("Al. Santos"): "Al Santos" may well be a name. */
const FIRST_WORD_WITH_POINT: Record<string, string> = {
  al: "alameda",
  tv: "travessa",
  trav: "travessa",
  rod: "rodovia",
  est: "estrada",
  estr: "estrada",
  pca: "praca",
  pc: "praca",
  lgo: "largo",
  lg: "largo",
};

/** Titles inside the name. */
const LATER_WORDS: Record<string, string> = {
  dr: "doutor",
  dra: "doutora",
  prof: "professor",
  profa: "professora",
  eng: "engenheiro",
  cel: "coronel",
  cap: "capitao",
  gen: "general",
  pres: "presidente",
};

interface Word {
  text: string;
  pointed: boolean;
}

function wordsOf(text: string): Word[] {
  return [...text.matchAll(/([a-z0-9]+)([.:])?/g)].map((match) => ({
    text: match[1] ?? "",
    pointed: match[2] !== undefined,
  }));
}

function expand(word: Word, first: boolean): string {
  if (!first) return LATER_WORDS[word.text] ?? word.text;
  return (
    FIRST_WORD_ALWAYS[word.text] ??
    (word.pointed ? FIRST_WORD_WITH_POINT[word.text] : undefined) ??
    word.text
  );
}

/** The words of the street name before its first comma, accents dropped, abbreviations spelt out. */
export function streetKey(streetName: string): string {
  const plain = (streetName.split(",")[0] ?? "")
    .normalize("NFD")
    .replace(/\p{M}/gu, "")
    .toLowerCase();
  return wordsOf(plain)
    .map((word, index) => expand(word, index === 0))
    .join(" ");
}
