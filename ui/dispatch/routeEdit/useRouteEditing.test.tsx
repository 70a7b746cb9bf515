import { act, fireEvent, renderHook, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ConfirmProvider } from "../../frame/confirm/ConfirmProvider";
import { supportTrail } from "../../frame/supportTrail";
import { ActionRegistry } from "../../service/ActionRegistry";
import { jsonResponse, stubFetch } from "../../test/http";
import { makeOrder } from "../pending/testing/orderFixture";
import { signIn } from "../pending/testing/renderPanel";
import { editLists } from "./testing/editFixture";
import { renderEditing, routeRecord } from "./testing/renderEditing";
import { useRouteEditing } from "./useRouteEditing";

beforeEach(() => {
  signIn();
  Element.prototype.scrollIntoView = vi.fn();
});

afterEach(() => {
  vi.unstubAllGlobals();
});

const card = (name: string) => screen.getByRole("article", { name });
const checkbox = (name: string) => within(card(name)).getByRole("checkbox");
const click = (name: string) => {
  fireEvent.click(screen.getByRole("button", { name }));
};

const free = makeOrder({ id: "p1", displayId: "11" });
const waiting = makeOrder({ id: "w1", displayId: "31", status: "ASSIGNED" });
const out = makeOrder({ id: "a", displayId: "21", status: "DISPATCHED" });
const delivered = makeOrder({ id: "b", displayId: "22", status: "DELIVERED" });
const problem = makeOrder({ id: "c", displayId: "23", status: "DISPATCHED" });

const setup = () => ({
  orders: [free, waiting, out, delivered, problem],
  routes: [
    routeRecord("r-wait", "ASSIGNED", [waiting], "Ana"),
    routeRecord("r-out", "DISPATCHED", [out, delivered, problem], "Carlos"),
  ],
  problemOrderIds: new Set(["c"]),
});

describe("route editing through the pending panel", () => {
  it("swaps the orders of a waiting route without asking, saves and ends", async () => {
    const network = stubFetch(() => jsonResponse(200, {}));
    const tap = vi.spyOn(supportTrail, "tap");
    const { reload } = renderEditing(setup());
    fireEvent.click(card("#11"));
    expect(checkbox("#11")).toBeChecked();

    click("Alterar r-wait");
    expect(tap).toHaveBeenCalledWith("Alterar rota");
    expect(screen.getByText("Editando rota — 1 entrega")).toBeInTheDocument();
    expect(checkbox("#11")).not.toBeChecked();
    expect(checkbox("#31")).toBeChecked();

    fireEvent.click(card("#11"));
    fireEvent.click(checkbox("#31"));
    expect(screen.getByText("Editando rota — 1 entrega")).toBeInTheDocument();
    click("Salvar");

    await vi.waitFor(() => {
      expect(reload).toHaveBeenCalled();
    });
    expect(network.requests.map((r) => [r.method, r.path, r.body])).toEqual([
      ["PUT", "/route/r-wait/orders", { orderIds: ["p1"] }],
    ]);
    expect(screen.queryByText(/Editando rota/)).toBeNull();
    // The selection cleared when editing started stays cleared.
    expect(checkbox("#11")).not.toBeChecked();
  });

  it("keeps a delivered order ticked and asks before taking orders from a dispatched route", async () => {
    const network = stubFetch(() => jsonResponse(200, {}));
    renderEditing(setup());
    click("Alterar r-out");
    expect(screen.getByText("Editando rota — 2 entregas")).toBeInTheDocument();
    expect(
      screen.getByText("Rota já despachada. O motoboy será avisado da alteração no app."),
    ).toBeInTheDocument();
    expect(checkbox("#22")).toBeChecked();
    expect(checkbox("#22")).toBeDisabled();
    expect(checkbox("#22")).toHaveAccessibleDescription("Já entregue: continua na rota");
    fireEvent.click(card("#22"));
    expect(checkbox("#22")).toBeChecked();
    expect(within(card("#23")).getByText("Problema aberto")).toBeInTheDocument();

    fireEvent.click(card("#21"));
    fireEvent.click(card("#23"));
    click("Salvar");
    const dialog = await screen.findByRole("alertdialog", {
      name: "Remover 2 entregas da rota de Carlos?",
    });
    expect(dialog).toHaveTextContent(
      "A taxa da entrega com problema aberto fica na Conferência, em “Entregas com ocorrência”, paga por padrão. A taxa da outra entrega não vai para Carlos. Para pagar algo, use “Ajustes”.",
    );
    fireEvent.click(within(dialog).getByRole("button", { name: "Voltar" }));
    await vi.waitFor(() => {
      expect(screen.queryByRole("alertdialog")).toBeNull();
    });
    expect(network.requests).toEqual([]);

    click("Salvar");
    const again = await screen.findByRole("alertdialog");
    fireEvent.click(within(again).getByRole("button", { name: "Remover" }));
    await vi.waitFor(() => {
      expect(network.requests.map((r) => [r.method, r.path, r.body])).toEqual([
        ["PUT", "/route/r-out/orders", { orderIds: ["b"] }],
      ]);
    });
  });

  it("keeps editing with the operator's choices when the save fails", async () => {
    stubFetch(() => jsonResponse(409, { message: "A rota mudou no app." }));
    const { showFailureNotice } = renderEditing(setup());
    click("Alterar r-wait");
    fireEvent.click(card("#11"));
    click("Salvar");
    await vi.waitFor(() => {
      expect(showFailureNotice).toHaveBeenCalledWith(
        "A rota não foi alterada",
        new Error("A rota mudou no app."),
      );
    });
    expect(screen.getByText("Editando rota — 2 entregas")).toBeInTheDocument();
    expect(checkbox("#11")).toBeChecked();
  });

  it("sends nothing when the route stopped being edited while the question was open", async () => {
    const network = stubFetch(() => jsonResponse(200, {}));
    const start = setup();
    const { rerenderWith } = renderEditing(start);
    click("Alterar r-out");
    fireEvent.click(card("#21"));
    click("Salvar");
    const question = await screen.findByRole("alertdialog", {
      name: "Remover entrega da rota de Carlos?",
    });
    rerenderWith({
      ...start,
      routes: start.routes.filter((route) => route.id !== "r-out"),
    });
    fireEvent.click(within(question).getByRole("button", { name: "Remover" }));
    await vi.waitFor(() => {
      expect(screen.queryByRole("alertdialog")).toBeNull();
    });
    expect(screen.queryByText(/Editando rota/)).toBeNull();
    expect(network.requests).toEqual([]);
  });

  it("waits for the channel before saving", () => {
    renderEditing({ ...setup(), connected: false });
    click("Alterar r-wait");
    expect(screen.getByRole("button", { name: "Salvar" })).toBeDisabled();
    expect(screen.getByRole("button", { name: "Cancelar" })).toBeEnabled();
  });

  it("ends editing when the route is concluded by a reload", () => {
    const start = setup();
    const { rerenderWith } = renderEditing(start);
    click("Alterar r-wait");
    expect(screen.getByText("Editando rota — 1 entrega")).toBeInTheDocument();
    rerenderWith({
      ...start,
      routes: start.routes.map((route) =>
        route.id === "r-wait" ? { ...route, status: "COMPLETED" as const } : route,
      ),
    });
    expect(screen.queryByText(/Editando rota/)).toBeNull();
  });

  it("drops a ticked order that left the pending list on a reload and saves without it", async () => {
    const network = stubFetch(() => jsonResponse(200, {}));
    const start = setup();
    const { rerenderWith } = renderEditing(start);
    click("Alterar r-wait");
    fireEvent.click(card("#11"));
    expect(screen.getByText("Editando rota — 2 entregas")).toBeInTheDocument();

    rerenderWith({ ...start, orders: start.orders.filter((order) => order.id !== "p1") });
    expect(screen.getByText("Editando rota — 1 entrega")).toBeInTheDocument();
    click("Salvar");
    await vi.waitFor(() => {
      expect(network.requests.map((r) => [r.method, r.path, r.body])).toEqual([
        ["PUT", "/route/r-wait/orders", { orderIds: ["w1"] }],
      ]);
    });
  });

  it("filters the edit list with the panel's search and says so when it hides everything", () => {
    renderEditing(setup());
    click("Alterar r-wait");
    const search = screen.getByRole("searchbox", { name: /Buscar/ });
    fireEvent.change(search, { target: { value: "31" } });
    expect(
      screen.getAllByRole("article").map((element) => element.getAttribute("aria-label")),
    ).toEqual(["#31"]);
    fireEvent.change(search, { target: { value: "999" } });
    expect(screen.queryAllByRole("article")).toEqual([]);
    expect(
      screen.getByText("Nenhum pedido encontrado.", { selector: ".route-edit-list__note" }),
    ).toBeInTheDocument();
  });
});

describe("useRouteEditing across reloads", () => {
  it("renders once for a reload that leaves the edit as it is", () => {
    let renders = 0;
    const registry = new ActionRegistry();
    const { result, rerender } = renderHook(
      ({ lists }) => {
        renders += 1;
        return useRouteEditing({
          lists,
          problemOrderIds: new Set(),
          connected: true,
          registry,
          reload: () => Promise.resolve(),
          showFailureNotice: vi.fn(),
          clearSelection: vi.fn(),
        });
      },
      { initialProps: { lists: editLists() }, wrapper: ConfirmProvider },
    );
    act(() => {
      result.current.start("r1");
    });
    expect(result.current.editingRouteId).toBe("r1");

    renders = 0;
    rerender({ lists: editLists() });
    expect(renders).toBe(1);
    expect(result.current.editingRouteId).toBe("r1");

    rerender({ lists: editLists({ dispatchedRoutes: [] }) });
    expect(result.current.editingRouteId).toBeNull();
  });
});
