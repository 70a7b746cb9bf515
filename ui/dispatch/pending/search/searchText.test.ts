import { describe, expect, it } from "vitest";
import { makeOrder } from "../testing/orderFixture";
import { matchesSearch, normalizeSearchText, parseSearch, visibleOrders } from "./searchText";

describe("normalizeSearchText", () => {
  it.each([
    ["São José", "sao jose"],
    ["AÇAÍ", "acai"],
    ["Ñandú", "nandu"],
  ])("%s reads %s", (text, normalized) => {
    expect(normalizeSearchText(text)).toBe(normalized);
  });
});

describe("parseSearch", () => {
  it.each([
    { text: "", query: null },
    { text: "  # ", query: null },
    { text: "#12", query: { numberKey: "12", phoneKey: null, words: null } },
    { text: "# 1 2", query: { numberKey: "12", phoneKey: null, words: null } },
    { text: "123", query: { numberKey: "123", phoneKey: null, words: null } },
    { text: "1234", query: { numberKey: "1234", phoneKey: "1234", words: null } },
    {
      text: "+55 (12) 98765-4321",
      query: { numberKey: "+55(12)98765-4321", phoneKey: "5512987654321", words: null },
    },
    { text: "12 34a", query: { numberKey: "1234a", phoneKey: null, words: ["12", "34a"] } },
    // Two letters only search numbers.
    { text: "Jo", query: { numberKey: "jo", phoneKey: null, words: null } },
    { text: "j o", query: { numberKey: "jo", phoneKey: null, words: null } },
    {
      text: "João, Rua",
      query: { numberKey: "joao,rua", phoneKey: null, words: ["joao", "rua"] },
    },
    { text: "#ana", query: { numberKey: "ana", phoneKey: null, words: ["ana"] } },
  ])("$text", ({ text, query }) => {
    expect(parseSearch(text)).toEqual(query);
  });
});

describe("matchesSearch", () => {
  const order = makeOrder({
    id: "o1",
    displayId: "A-123",
    customerName: "José da Silva",
    customerPhone: "(12) 98765-4321",
    streetName: "Avenida Independência",
    streetNumber: "450",
  });

  it.each([
    { text: "#123", matches: true },
    { text: "a-12", matches: true },
    { text: "124", matches: false },
    { text: "98765", matches: true },
    { text: "5512987654321", matches: true },
    { text: "+55 12 98765 4321", matches: true },
    { text: "4321", matches: true },
    { text: "321", matches: false },
    { text: "jose independencia", matches: true },
    { text: "Silva 450", matches: true },
    { text: "jose centro", matches: false },
    { text: "jo", matches: false },
  ])("$text matches: $matches", ({ text, matches }) => {
    const query = parseSearch(text);
    if (query === null) throw new Error("no query");
    expect(matchesSearch(order, query)).toBe(matches);
  });

  it.each([null, ""])("never matches an order numbered %j", (displayId) => {
    const query = parseSearch("jose");
    if (query === null) throw new Error("no query");
    expect(matchesSearch({ ...order, displayId }, query)).toBe(false);
  });

  it("finds a phone stored without the country code from digits typed with it", () => {
    const query = parseSearch("55 12 9876");
    if (query === null) throw new Error("no query");
    expect(matchesSearch({ ...order, customerPhone: "12 98765-4321" }, query)).toBe(true);
    expect(matchesSearch({ ...order, customerPhone: null }, query)).toBe(false);
  });
});

describe("visibleOrders", () => {
  const orders = [
    makeOrder({ id: "a", displayId: "10" }),
    makeOrder({ id: "b", displayId: "21", groupId: "g" }),
    makeOrder({ id: "c", displayId: "32", groupId: "g" }),
    makeOrder({ id: "d", displayId: "43" }),
  ];

  it.each([
    { text: "", alwaysShown: null, ids: ["a", "b", "c", "d"] },
    { text: "10", alwaysShown: null, ids: ["a"] },
    { text: "21", alwaysShown: null, ids: ["b", "c"] },
    { text: "43", alwaysShown: "a", ids: ["a", "d"] },
    { text: "99", alwaysShown: null, ids: [] },
  ])("$text shows $ids", ({ text, alwaysShown, ids }) => {
    expect(visibleOrders(orders, parseSearch(text), alwaysShown).map((o) => o.id)).toEqual(ids);
  });
});
