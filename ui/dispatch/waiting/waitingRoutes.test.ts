import { describe, expect, it } from "vitest";
import { makeRoute, routeOrder } from "../routes/testing/routeFixture";
import { openWaitingRoute, toggleOpenRoute, waitingHeader, waitingRow } from "./waitingRoutes";

describe("waitingHeader", () => {
  it.each([
    { routes: 1, text: null },
    { routes: 3, text: "3 rotas" },
  ])("with $routes route(s) says $text", ({ routes, text }) => {
    const list = Array.from({ length: routes }, (_, index) =>
      makeRoute({ id: `r${index}`, status: "ASSIGNED", orders: [routeOrder({ id: `o${index}` })] }),
    );
    expect(waitingHeader(list)).toEqual({ units: routes, routesText: text });
  });
});

describe("waitingRow", () => {
  it("counts units and gives the collection chips with their lines", () => {
    const route = makeRoute({
      id: "r",
      status: "ASSIGNED",
      orders: [
        routeOrder({ id: "a", status: "ASSIGNED", amountToCollect: 20, paymentMethod: "PIX" }),
        routeOrder({ id: "b", status: "ASSIGNED", amountToCollect: 20, paymentMethod: null }),
      ],
    });
    const row = waitingRow(route);
    expect(row.units).toBe(2);
    expect(row.chips.map((chip) => [chip.text, chip.tooltip])).toEqual([
      ["Pix", "Pix na entrega · 1"],
      ["Cobrança", "Forma de pagamento não informada · 1"],
    ]);
  });
});

describe("waitingRow across reloads", () => {
  const route = makeRoute({
    id: "r",
    status: "ASSIGNED",
    orders: [
      routeOrder({ id: "a", status: "ASSIGNED", amountToCollect: 20, paymentMethod: "PIX" }),
    ],
  });

  it("gives a route kept by the reload its previous row", () => {
    expect(waitingRow(route)).toBe(waitingRow(route));
  });

  it("gives a changed route (a new object) a new row with its new summary", () => {
    const before = waitingRow(route);
    const changed = {
      ...route,
      courierName: "Bia",
      orders: [
        ...route.orders,
        routeOrder({ id: "b", status: "ASSIGNED", amountToCollect: 30, paymentMethod: "Crédito" }),
      ],
    };
    const after = waitingRow(changed);
    expect(after).not.toBe(before);
    expect(after.courierName).toBe("Bia");
    expect(after.units).toBe(2);
    expect(after.chips.map((chip) => chip.text)).toEqual(["Máquina", "Pix"]);
  });
});

describe("the open route", () => {
  it.each([
    [null, "r1", "r1"],
    ["r1", "r2", "r2"],
    ["r1", "r1", null],
  ])("open %s, row %s clicked → %s", (open, clicked, next) => {
    expect(toggleOpenRoute(open, clicked)).toBe(next);
  });

  it("is forgotten once the route is no longer waiting", () => {
    const routes = [makeRoute({ id: "r1", status: "ASSIGNED" })];
    expect(openWaitingRoute(routes, "r1")?.id).toBe("r1");
    expect(openWaitingRoute(routes, "gone")).toBeNull();
  });
});
