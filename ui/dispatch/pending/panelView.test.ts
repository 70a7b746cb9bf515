import { describe, expect, it } from "vitest";
import { buildDashboardLists, type DashboardLists } from "../data/dashboardLists";
import type { Order } from "../records/types";
import { panelView, type PanelViewInput } from "./panelView";
import { parseSearch } from "./search/searchText";
import { makeOrder } from "./testing/orderFixture";

const due = (minutes: number) => `2025-03-01T16:${String(minutes).padStart(2, "0")}:00.000Z`;

function listsOf(orders: Order[]): DashboardLists {
  return buildDashboardLists({ orders, routes: [], roster: [] });
}

function view(lists: DashboardLists, overrides: Partial<PanelViewInput> = {}) {
  return panelView({
    lists,
    ready: true,
    sortKey: "delay",
    query: null,
    grouping: null,
    selection: [],
    snapshot: null,
    heldOrders: [],
    pickedId: null,
    ...overrides,
  });
}

const mainIds = (cards: ReturnType<typeof view>["cards"]) => cards.map((card) => card.main.id);

describe("panelView's list across renders", () => {
  const lists = listsOf([
    makeOrder({ id: "late", deliveryDueAt: due(30), createdAt: due(1) }),
    makeOrder({ id: "soon", deliveryDueAt: due(10), createdAt: due(2) }),
    makeOrder({ id: "g1", groupId: "g", deliveryDueAt: due(20), createdAt: due(3) }),
    makeOrder({ id: "g2", groupId: "g", deliveryDueAt: due(40), createdAt: due(4) }),
  ]);

  it("builds the cards once for an unchanged list, sort and search", () => {
    const first = view(lists);
    expect(mainIds(first.cards)).toEqual(["soon", "late", "g1"]);
    const again = view(lists, { selection: ["soon"] });
    expect(again.cards).toBe(first.cards);
    expect(again.count).toBe(first.count);
    expect(again.selectedUnits).toBe(1);
  });

  it("builds them again for another sort, search or list", () => {
    const byDelay = view(lists).cards;
    const byArrival = view(lists, { sortKey: "created" }).cards;
    expect(mainIds(byArrival)).toEqual(["late", "soon", "g1"]);
    expect(mainIds(view(lists, { query: parseSearch("#SOON") }).cards)).toEqual(["soon"]);
    expect(mainIds(view(lists).cards)).toEqual(mainIds(byDelay));

    // A reload with one order changed brings a new list, whose cards show the change.
    const [late, soon, g1, g2] = lists.pendingOrders as [Order, Order, Order, Order];
    const reloaded = listsOf([{ ...late, deliveryDueAt: due(5) }, soon, g1, g2]);
    const after = view(reloaded).cards;
    expect(mainIds(after)).toEqual(["late", "soon", "g1"]);
    expect(after[0]?.main.deliveryDueAt).toBe(due(5));
    expect(after[1]?.main).toBe(reloaded.pendingOrders[1]);
  });

  it("counts the selected units, a group once", () => {
    expect(view(lists).selectedUnits).toBe(0);
    expect(view(lists, { selection: ["g1", "g2", "late"] }).selectedUnits).toBe(2);
  });
});
