// The route cards across reloads: unchanged routes keep their objects and their cards skip a
// render; whatever changed still shows.
import { fireEvent, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { unitPills } from "./card/unitPills";
import { makeRoute, routeOrder } from "./testing/routeFixture";
import { renderRoutes } from "./testing/renderRoutes";
import { signIn } from "./testing/signIn";

// Every unit card asks for its pills once per render: the calls tell which cards were drawn.
vi.mock("./card/unitPills", async (importOriginal) => {
  const actual = await importOriginal<typeof import("./card/unitPills")>();
  return { ...actual, unitPills: vi.fn(actual.unitPills) };
});

beforeEach(signIn);

afterEach(() => {
  vi.clearAllMocks();
});

const drawnUnits = () => vi.mocked(unitPills).mock.calls.map(([order]) => order.id);
const unit = (name: string) => screen.getByRole("article", { name });
const openOrderMenu = (name: string) => {
  fireEvent.click(within(unit(name)).getByRole("button", { name: "Mais opções do pedido" }));
};
const menuItems = () =>
  within(screen.getByRole("menu", { name: "Mais opções do pedido" }))
    .getAllByRole("menuitem")
    .map((item) => item.textContent);

const first = makeRoute({ id: "r1", orders: [routeOrder({ id: "a", source: "IFOOD" })] });
const b = routeOrder({ id: "b", position: 1 });
const c = routeOrder({ id: "c", position: 2 });
const second = makeRoute({ id: "r2", courierName: "Bia", orders: [b, c] });

describe("route cards across reloads", () => {
  it("draws only the route that changed, even with a new but equal problem set", () => {
    const { rerender } = renderRoutes({
      dispatchedRoutes: [first, second],
      problemOrderIds: new Set(["x"]),
    });
    expect(drawnUnits().sort()).toEqual(["a", "b", "c"]);

    vi.mocked(unitPills).mockClear();
    const changed = { ...second, orders: [b, { ...c, hasDrink: true }] };
    rerender({ dispatchedRoutes: [first, changed], problemOrderIds: new Set(["x"]) });
    expect(drawnUnits().sort()).toEqual(["b", "c"]);
    expect(within(unit("#C")).getByText("Bebida")).toBeInTheDocument();
  });

  it("redraws a card whose order got an open problem", () => {
    const { rerender } = renderRoutes({ dispatchedRoutes: [first], problemOrderIds: new Set() });
    openOrderMenu("#A");
    expect(menuItems()).toEqual(["Marcar como entregue"]);
    fireEvent.click(within(unit("#A")).getByRole("button", { name: "Mais opções do pedido" }));

    rerender({ dispatchedRoutes: [first], problemOrderIds: new Set(["a"]) });
    expect(within(unit("#A")).queryByRole("button", { name: "Mais opções do pedido" })).toBeNull();
  });

  it("marks an order against its route as the last reload left it", () => {
    const { rerender } = renderRoutes({ dispatchedRoutes: [second] });
    rerender({ dispatchedRoutes: [{ ...second, orders: [{ ...b, status: "CANCELLED" }, c] }] });
    openOrderMenu("#C");
    fireEvent.click(screen.getByRole("menuitem", { name: "Marcar como entregue" }));
    const dialog = screen.getByRole("alertdialog", { name: "Marcar o pedido #C como entregue?" });
    expect(within(dialog).getByText(/Sendo a última entrega/)).toBeInTheDocument();
  });
});
