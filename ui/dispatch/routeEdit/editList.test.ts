import { describe, expect, it } from "vitest";
import type { Order } from "../records/types";
import { buildEditCards } from "./editList";
import { editScope } from "./editScope";
import { editingText } from "./editTexts";
import { editLists, routed, routeEntry } from "./testing/editFixture";

const scope = editScope(editLists(), "r1");
if (scope === null) throw new Error("the fixture has route r1");
const everything = () => true;

const summary = (matches: (order: Order) => boolean, editIds: string[], problems: string[] = []) =>
  buildEditCards(scope, editIds, new Set(problems), matches).map((card) => ({
    ids: card.orders.map((order) => order.id).join(" "),
    checked: card.checked,
    locked: card.lockedReason,
    problem: card.hasProblem,
  }));

describe("buildEditCards", () => {
  it("lists the PENDING pending orders first, then the route's orders, one card per unit", () => {
    expect(summary(everything, ["a", "b", "c1", "c2", "d", "p2", "p3"], ["c2"])).toEqual([
      { ids: "p1", checked: false, locked: null, problem: false },
      { ids: "p2 p3", checked: true, locked: null, problem: false },
      { ids: "a", checked: true, locked: null, problem: false },
      { ids: "b", checked: true, locked: "Já entregue: continua na rota", problem: false },
      { ids: "c1 c2", checked: true, locked: "Já entregue: continua na rota", problem: true },
      { ids: "d", checked: true, locked: "Cancelado: continua na rota", problem: false },
    ]);
  });

  it("ticks a unit by its first order only", () => {
    expect(summary(everything, ["p3"])[1]).toMatchObject({ ids: "p2 p3", checked: false });
  });

  it("names the first locked member of a unit", () => {
    const mixed = editScope(
      editLists({
        pendingOrders: [],
        dispatchedRoutes: [
          routeEntry("r1", "DISPATCHED", [
            { ...routed.c1, status: "CANCELLED" },
            { ...routed.c2, status: "DELIVERED" },
          ]),
        ],
      }),
      "r1",
    );
    if (mixed === null) throw new Error("route r1");
    expect(buildEditCards(mixed, [], new Set(), everything)[0]?.lockedReason).toBe(
      "Cancelado: continua na rota",
    );
  });

  it.each([
    {
      search: "a member of a group keeps the whole unit",
      matches: (o: Order) => o.id === "p3",
      ids: ["p2 p3"],
    },
    { search: "route orders are searched too", matches: (o: Order) => o.id === "d", ids: ["d"] },
    { search: "nothing matching leaves no card", matches: () => false, ids: [] },
  ])("search: $search", ({ matches, ids }) => {
    expect(summary(matches, []).map((card) => card.ids)).toEqual(ids);
  });
});

describe("editingText", () => {
  it.each([
    { ids: ["a"], text: "Editando rota — 1 entrega" },
    { ids: ["p2", "p3"], text: "Editando rota — 1 entrega" },
    { ids: ["a", "p1", "d"], text: "Editando rota — 3 entregas" },
    { ids: ["b", "c1", "c2"], text: "Editando rota — 1 entrega" },
    { ids: [], text: "Editando rota — 0 entregas" },
  ])("$ids → $text", ({ ids, text }) => {
    const byId = new Map(scope.orders.map((order) => [order.id, order]));
    expect(editingText(ids.flatMap((id) => byId.get(id) ?? []))).toBe(text);
  });
});
