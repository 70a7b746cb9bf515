import { describe, expect, it } from "vitest";
import { numberKey } from "./numberKey";
import { streetKey } from "./streetKey";

describe("streetKey", () => {
  it.each([
    ["Av. Dr. Arnaldo", "avenida doutor arnaldo"],
    ["avenida doutor arnaldo", "avenida doutor arnaldo"],
    ["R. Augusta", "rua augusta"],
    ["R Augusta", "rua augusta"],
    ["Rua Dr. Vieira, bloco B", "rua doutor vieira"],
    ["R. Doutor Vieira", "rua doutor vieira"],
    ["Al Santos", "al santos"],
    ["Al. Santos", "alameda santos"],
    ["Pça: da Sé", "praca da se"],
    ["Tv. Cap. Prof Lima", "travessa capitao professor lima"],
    ["Estr. do Campo Limpo", "estrada do campo limpo"],
    ["Est do Campo", "est do campo"],
    ["Rua Av. Brasil", "rua av brasil"],
    [
      "Rua Dr Pres. Gen Cel Eng Dra Profa",
      "rua doutor presidente general coronel engenheiro doutora professora",
    ],
    ["Rua São João — 2º andar", "rua sao joao 2 andar"],
    ["", ""],
    [", fundos", ""],
  ])("%s → %s", (street, key) => {
    expect(streetKey(street)).toBe(key);
  });
});

describe("numberKey", () => {
  it.each([
    ["0120", "120"],
    ["120 - casa 2", "120"],
    ["km 12, 300", "12"],
    ["s/n", null],
    ["000", null],
    ["", null],
  ])("%s → %s", (number, key) => {
    expect(numberKey(number)).toBe(key);
  });
});
