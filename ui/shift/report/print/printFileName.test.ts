import { describe, expect, it } from "vitest";
import { fileNamePart, printFileName } from "./printFileName";

// Local times, so the day is the store's day whatever the machine's zone.
const closedOn31January = new Date(2025, 0, 31, 23, 40).toISOString();

describe("print file name", () => {
  it.each([
    ["Pizzaria Boa/Centro", null, "Relatorio Pizzaria Boa Centro 2025-01-31 Todos"],
    ["Pizzaria Boa/Centro", "Ana  Souza", "Relatorio Pizzaria Boa Centro 2025-01-31 Ana Souza"],
    ['a\\b:c*d?e"f<g>h|i', "j\u0001k\u001fl", "Relatorio a b c d e f g h i 2025-01-31 j k l"],
    ["  :/  ", null, "Relatorio 2025-01-31 Todos"],
    ["Loja", " ?? ", "Relatorio Loja 2025-01-31"],
  ])("store %j, courier %j", (store, courier, name) => {
    expect(printFileName(store, closedOn31January, courier)).toBe(name);
  });

  it("keeps accents and other characters a file name may hold", () => {
    expect(fileNamePart("Açaí & Cia. (Taubaté)\tSP")).toBe("Açaí & Cia. (Taubaté) SP");
  });

  it("takes the local day of the close, not the UTC one", () => {
    const justAfterMidnight = new Date(2025, 1, 1, 0, 10).toISOString();
    expect(printFileName("Loja", justAfterMidnight, null)).toBe("Relatorio Loja 2025-02-01 Todos");
  });
});
