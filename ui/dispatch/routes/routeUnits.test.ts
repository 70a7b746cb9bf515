import { describe, expect, it } from "vitest";
import {
  concludedOnIfoodOnly,
  isLastInRoute,
  isMarkable,
  orderMenuItems,
  routesUnitsTotal,
  routeUnitViews,
  showsStopBadges,
} from "./routeUnits";
import { makeRoute, routeOrder } from "./testing/routeFixture";

const none = new Set<string>();
const AT = "2026-03-10T15:30:00.000Z";

describe("isMarkable", () => {
  it.each([
    {
      name: "out with the courier",
      order: routeOrder({ id: "a" }),
      problems: none,
      markable: true,
    },
    {
      name: "already marked",
      order: routeOrder({ id: "a", deliveredAt: AT }),
      problems: none,
      markable: false,
    },
    {
      name: "under an open problem",
      order: routeOrder({ id: "a" }),
      problems: new Set(["a"]),
      markable: false,
    },
    {
      name: "not dispatched yet",
      order: routeOrder({ id: "a", status: "ASSIGNED" }),
      problems: none,
      markable: false,
    },
    {
      name: "cancelled",
      order: routeOrder({ id: "a", status: "CANCELLED" }),
      problems: none,
      markable: false,
    },
  ])("$name: $markable", ({ order, problems, markable }) => {
    expect(isMarkable(order, problems)).toBe(markable);
  });
});

describe("orderMenuItems", () => {
  it.each([
    {
      name: "a markable iFood order of a dispatched route",
      order: routeOrder({ id: "a", source: "IFOOD" }),
      dispatched: true,
      problems: none,
      items: ["markDelivered"],
    },
    {
      name: "a markable manual order offers both",
      order: routeOrder({ id: "a", source: "MANUAL" }),
      dispatched: true,
      problems: none,
      items: ["markDelivered", "cancel"],
    },
    {
      name: "concluded on iFood but under an open problem: no marking",
      order: routeOrder({ id: "a", source: "IFOOD", ifoodConcludedAt: AT }),
      dispatched: true,
      problems: new Set(["a"]),
      items: [],
    },
    {
      name: "a manual order of a waiting route can only be cancelled",
      order: routeOrder({ id: "a", source: "MANUAL", status: "ASSIGNED" }),
      dispatched: false,
      problems: none,
      items: ["cancel"],
    },
    {
      name: "a cancelled manual order offers nothing",
      order: routeOrder({ id: "a", source: "MANUAL", status: "CANCELLED" }),
      dispatched: true,
      problems: none,
      items: [],
    },
  ])("$name", ({ order, dispatched, problems, items }) => {
    expect(orderMenuItems(order, dispatched, problems)).toEqual(items);
  });
});

describe("concludedOnIfoodOnly", () => {
  it.each([
    [{ ifoodConcludedAt: AT }, true],
    [{ ifoodConcludedAt: AT, deliveredAt: AT }, false],
    [{ ifoodConcludedAt: null }, false],
    [{ ifoodConcludedAt: AT, status: "CANCELLED" as const }, false],
  ])("%o → %s", (fields, expected) => {
    expect(concludedOnIfoodOnly(routeOrder({ id: "a", ...fields }))).toBe(expected);
  });
});

describe("routeUnitViews", () => {
  it("shows the third stop as 1 and next once the first two are delivered", () => {
    const orders = [
      routeOrder({ id: "a", position: 1, status: "DELIVERED", deliveredAt: AT }),
      routeOrder({ id: "b", position: 2, status: "DELIVERED", deliveredAt: AT }),
      routeOrder({ id: "c", position: 3 }),
      routeOrder({ id: "d", position: 4 }),
    ];
    expect(
      routeUnitViews(orders, true).map((unit) => [unit.key, unit.stopNumber, unit.next]),
    ).toEqual([
      ["c", 1, true],
      ["d", 2, false],
    ]);
    expect(routeUnitViews(orders, false).some((unit) => unit.next)).toBe(false);
  });

  it("marks a unit with a member concluded on iFood only", () => {
    const orders = [
      routeOrder({ id: "a", groupId: "g" }),
      routeOrder({ id: "b", groupId: "g", ifoodConcludedAt: AT }),
      routeOrder({ id: "c" }),
    ];
    expect(routeUnitViews(orders, true).map((unit) => unit.concludedOnIfood)).toEqual([
      true,
      false,
    ]);
  });

  it("answers a kept order list with the same views, a new list with its own", () => {
    const orders = [routeOrder({ id: "a", position: 1 }), routeOrder({ id: "b", position: 2 })];
    const views = routeUnitViews(orders, true);
    expect(routeUnitViews(orders, true)).toBe(views);
    expect(routeUnitViews(orders, false)).not.toBe(views);
    expect(routeUnitViews(orders, false).some((unit) => unit.next)).toBe(false);
    // A reload that changed the route brings a new list: its units are built again.
    const changed = [orders[0], routeOrder({ id: "b", position: 2, status: "DELIVERED" })];
    expect(routeUnitViews(changed as typeof orders, true).map((unit) => unit.key)).toEqual(["a"]);
  });

  it("draws badges only when some unit has a number", () => {
    expect(showsStopBadges(routeUnitViews([routeOrder({ id: "a" })], true))).toBe(false);
    expect(showsStopBadges(routeUnitViews([routeOrder({ id: "a", position: 1 })], true))).toBe(
      true,
    );
  });
});

describe("isLastInRoute", () => {
  it.each([
    {
      name: "the others are delivered",
      others: [{ deliveredAt: AT, status: "DELIVERED" }],
      last: true,
    },
    {
      name: "another is still out",
      others: [{ deliveredAt: null, status: "DISPATCHED" }],
      last: false,
    },
    // The service concludes the route once only cancelled orders remain.
    {
      name: "the other was cancelled",
      others: [{ deliveredAt: null, status: "CANCELLED" }],
      last: true,
    },
    { name: "it is alone", others: [], last: true },
  ] as const)("$name: $last", ({ others, last }) => {
    const order = routeOrder({ id: "me" });
    const orders = [
      order,
      ...others.map((fields, index) => routeOrder({ id: `o${index}`, ...fields })),
    ];
    expect(isLastInRoute(order, orders)).toBe(last);
  });
});

describe("routesUnitsTotal", () => {
  it("adds the units of every route, a group once and delivered orders never", () => {
    const routes = [
      makeRoute({
        id: "r1",
        orders: [routeOrder({ id: "a", groupId: "g" }), routeOrder({ id: "b", groupId: "g" })],
      }),
      makeRoute({
        id: "r2",
        orders: [routeOrder({ id: "c" }), routeOrder({ id: "d", status: "DELIVERED" })],
      }),
    ];
    expect(routesUnitsTotal(routes)).toBe(2);
  });

  it("counts a changed route's new order list afresh", () => {
    const route = makeRoute({
      id: "r1",
      orders: [routeOrder({ id: "a" }), routeOrder({ id: "b" })],
    });
    expect(routesUnitsTotal([route])).toBe(2);
    const [first] = route.orders;
    const delivered = { ...route, orders: [first, routeOrder({ id: "b", status: "DELIVERED" })] };
    expect(routesUnitsTotal([delivered as typeof route])).toBe(1);
    expect(routesUnitsTotal([route])).toBe(2);
  });
});
