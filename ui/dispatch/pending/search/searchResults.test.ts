import { describe, expect, it } from "vitest";
import { makeOrder } from "../testing/orderFixture";
import {
  buildSearchResults,
  highlightedOrderId,
  moreResultsText,
  type SearchResult,
} from "./searchResults";
import { parseSearch } from "./searchText";

function query(text: string) {
  const parsed = parseSearch(text);
  if (parsed === null) throw new Error("no query");
  return parsed;
}

const locate = (order: { status: string }) => `em ${order.status}`;

describe("buildSearchResults", () => {
  it("lists the order numbered exactly 12 first, the others in their order", () => {
    const orders = ["112", "12", "120", "7"].map((displayId) =>
      makeOrder({ id: `o${displayId}`, displayId }),
    );
    expect(buildSearchResults(query("#12"), orders, [], locate).map((r) => r.displayId)).toEqual([
      "12",
      "112",
      "120",
    ]);
  });

  it("lists every shift order, then held orders not yet listed, with where each is", () => {
    const orders = [
      makeOrder({ id: "o1", displayId: "501", status: "DELIVERED" }),
      makeOrder({
        id: "o2",
        displayId: "502",
        customerName: " Ana ",
        customerPhone: "12987654321",
      }),
    ];
    const held = [
      { id: "h1", displayId: "501", reason: "NO_SHIFT" as const },
      { id: "h2", displayId: "503", reason: "NO_SHIFT" as const },
      { id: "h3", displayId: "504", reason: "SCHEDULED" as const },
      { id: "h4", displayId: null, reason: "SCHEDULED" as const },
    ];
    expect(buildSearchResults(query("50"), orders, held, locate)).toEqual([
      { kind: "order", id: "o1", displayId: "501", where: "em DELIVERED", customer: null },
      {
        kind: "order",
        id: "o2",
        displayId: "502",
        where: "em PENDING",
        customer: "Ana · (12) 98765-4321",
      },
      {
        kind: "held",
        id: "h2",
        displayId: "503",
        where: "Recebido com o turno fechado",
        customer: null,
      },
      {
        kind: "held",
        id: "h3",
        displayId: "504",
        where: "Agendado, aguardando o horário",
        customer: null,
      },
    ]);
  });
});

describe("moreResultsText", () => {
  it.each([
    [1, "Mais 1 resultado. Refine a busca."],
    [4, "Mais 4 resultados. Refine a busca."],
  ])("%i hidden: %s", (count, text) => {
    expect(moreResultsText(count)).toBe(text);
  });
});

describe("highlightedOrderId", () => {
  const order = (id: string): SearchResult => ({
    kind: "order",
    id,
    displayId: id,
    where: "",
    customer: null,
  });
  const held: SearchResult = { ...order("h"), kind: "held" };

  it.each([
    { name: "the picked result", results: [order("a"), order("b")], picked: "b", id: "b" },
    {
      name: "a picked id no longer listed",
      results: [order("a"), order("b")],
      picked: "x",
      id: null,
    },
    { name: "the only result", results: [order("a")], picked: null, id: "a" },
    { name: "a held order alone", results: [held], picked: null, id: null },
    { name: "a picked held order", results: [held, order("a")], picked: "h", id: null },
    { name: "no result", results: [], picked: null, id: null },
  ])("$name gives $id", ({ results, picked, id }) => {
    expect(highlightedOrderId(results, picked)).toBe(id);
  });
});
