import { act, fireEvent, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { jsonResponse, stubFetch } from "../../../test/http";
import { placedOrder } from "../../grouping/testing/placedOrder";
import { makeOrder } from "../testing/orderFixture";
import { renderPanel, signIn } from "../testing/renderPanel";

beforeEach(() => {
  signIn();
  Element.prototype.scrollIntoView = vi.fn();
});

afterEach(() => {
  vi.unstubAllGlobals();
});

const card = (name: string) => screen.getByRole("article", { name });
const sent = (network: ReturnType<typeof stubFetch>) =>
  network.requests.map((r) => [r.method, r.path, r.body]);

const augusta = placedOrder("a", 0, {
  displayId: "10",
  streetName: "R. Augusta",
  streetNumber: "0120",
});
const augustaAgain = placedOrder("b", 60, {
  displayId: "11",
  streetName: "Rua Augusta",
  streetNumber: "120 - casa 2",
});

function startFromMenu(name: string) {
  fireEvent.click(within(card(name)).getByRole("button", { name: "Mais opções do pedido" }));
  fireEvent.click(screen.getByRole("menuitem", { name: "Agrupar" }));
}

describe("grouping", () => {
  it("groups a near pair at once from the card hint, without force, and ends grouping", async () => {
    const network = stubFetch(() => jsonResponse(201, {}));
    const { reload } = renderPanel({
      orders: [placedOrder("a", 0, { displayId: "10" }), placedOrder("b", 15, { displayId: "11" })],
      extra: { waitingSection: <p>Rotas aguardando</p> },
    });
    fireEvent.click(card("#11"));
    expect(screen.getByRole("button", { name: "Atribuir rota (1)" })).toBeEnabled();
    expect(card("#10")).toHaveTextContent("+1 pedido neste endereço");

    fireEvent.click(within(card("#10")).getByRole("button", { name: "Agrupar" }));
    expect(card("#10")).toHaveTextContent("Agrupando a partir deste");
    expect(within(card("#10")).getByRole("checkbox")).toBeChecked();
    expect(within(card("#10")).getByRole("checkbox")).toBeDisabled();
    expect(within(card("#11")).getByRole("checkbox")).not.toBeChecked();
    expect(within(card("#11")).queryByRole("button", { name: "Mais opções do pedido" })).toBeNull();
    expect(screen.queryByText("Rotas aguardando")).toBeNull();
    expect(screen.getByText("1 selecionado")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Agrupar (1)" })).toBeDisabled();

    fireEvent.click(card("#11"));
    expect(screen.getByText("2 selecionados")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "Agrupar (2)" }));

    await vi.waitFor(() => {
      expect(reload).toHaveBeenCalled();
    });
    expect(sent(network)).toEqual([["POST", "/order/group", { orderIds: ["a", "b"] }]]);
    expect(screen.queryByRole("alertdialog")).toBeNull();
    expect(screen.getByText("Rotas aguardando")).toBeInTheDocument();
    // Grouping started from a clean route selection.
    expect(screen.getByRole("button", { name: "Selecione pedidos para atribuir" })).toBeDisabled();
  });

  it("asks before grouping a same-address pair and sends it with force", async () => {
    const network = stubFetch(() => jsonResponse(201, {}));
    const { reload } = renderPanel({ orders: [augusta, augustaAgain] });
    expect(card("#10")).toHaveTextContent("Pode ser o mesmo endereço#11 · a 60 m");
    startFromMenu("#10");
    fireEvent.click(card("#11"));
    fireEvent.click(screen.getByRole("button", { name: "Agrupar (2)" }));

    const question = await screen.findByRole("alertdialog", {
      name: "Agrupar pedidos do mesmo endereço?",
    });
    expect(
      within(question)
        .getAllByRole("listitem")
        .map((item) => item.textContent),
    ).toEqual(["#10 · R. Augusta, 0120", "#11 · Rua Augusta, 120 - casa 2 · a 60 m de #10"]);
    fireEvent.click(within(question).getByRole("button", { name: "Agrupar" }));
    await vi.waitFor(() => {
      expect(reload).toHaveBeenCalled();
    });
    expect(sent(network)).toEqual([
      ["POST", "/order/group", { orderIds: ["a", "b"], force: true }],
    ]);
  });

  it("sends nothing when the anchor is cancelled while the question is open", async () => {
    const network = stubFetch(() => jsonResponse(201, {}));
    const orders = [augusta, augustaAgain];
    const { rerenderWith, reload } = renderPanel({ orders });
    startFromMenu("#10");
    fireEvent.click(card("#11"));
    fireEvent.click(screen.getByRole("button", { name: "Agrupar (2)" }));
    const question = await screen.findByRole("alertdialog", {
      name: "Agrupar pedidos do mesmo endereço?",
    });

    rerenderWith([{ ...augusta, status: "CANCELLED" }, augustaAgain]);
    expect(screen.queryByText("Agrupando a partir deste")).toBeNull();
    await act(async () => {
      fireEvent.click(within(question).getByRole("button", { name: "Agrupar" }));
      await Promise.resolve();
    });
    await vi.waitFor(() => {
      expect(screen.queryByRole("alertdialog")).toBeNull();
    });
    expect(network.requests).toEqual([]);
    expect(reload).not.toHaveBeenCalled();
  });

  it("keeps grouping and tells the service's reason when the group is refused", async () => {
    stubFetch(() => jsonResponse(409, { message: "O pedido #11 já está em uma rota." }));
    const { showFailureNotice } = renderPanel({
      orders: [placedOrder("a", 0, { displayId: "10" }), placedOrder("b", 5, { displayId: "11" })],
    });
    startFromMenu("#10");
    fireEvent.click(card("#11"));
    fireEvent.click(screen.getByRole("button", { name: "Agrupar (2)" }));
    await vi.waitFor(() => {
      expect(showFailureNotice).toHaveBeenCalled();
    });
    expect(showFailureNotice).toHaveBeenCalledWith(
      "Os pedidos não foram agrupados",
      new Error("O pedido #11 já está em uma rota."),
    );
    expect(screen.getByRole("button", { name: "Agrupar (2)" })).toBeEnabled();
    fireEvent.click(screen.getByRole("button", { name: "Cancelar" }));
    expect(screen.queryByText("Agrupando a partir deste")).toBeNull();
  });

  it("cannot send a group while offline", () => {
    renderPanel({
      orders: [placedOrder("a", 0, { displayId: "10" }), placedOrder("b", 5, { displayId: "11" })],
      connected: false,
    });
    fireEvent.click(within(card("#10")).getByRole("button", { name: "Agrupar" }));
    fireEvent.click(card("#11"));
    expect(screen.getByRole("button", { name: "Agrupar (2)" })).toBeDisabled();
  });

  it("ends when another flow takes the panel over", () => {
    const orders = [
      placedOrder("a", 0, { displayId: "10" }),
      placedOrder("b", 5, { displayId: "11" }),
    ];
    const { rerenderWith } = renderPanel({ orders });
    startFromMenu("#10");
    rerenderWith(orders, { takeover: { list: () => <p>Lista da rota</p>, footer: null } });
    expect(screen.getByText("Lista da rota")).toBeInTheDocument();
    rerenderWith(orders, {});
    expect(screen.queryByText("Agrupando a partir deste")).toBeNull();
    expect(card("#10")).toHaveTextContent("+1 pedido neste endereço");
  });

  it("lists orders elsewhere under their own heading", () => {
    renderPanel({
      orders: [
        placedOrder("a", 0, { displayId: "10" }),
        placedOrder("b", 900, { displayId: "11" }),
      ],
    });
    startFromMenu("#10");
    const heading = screen.getByRole("heading", { name: "Outros endereços" });
    expect(heading.compareDocumentPosition(card("#11"))).toBe(Node.DOCUMENT_POSITION_FOLLOWING);
  });
});

describe("ungrouping", () => {
  const group = [
    makeOrder({ id: "g1", displayId: "21", groupId: "grp/1" }),
    makeOrder({ id: "g2", displayId: "22", groupId: "grp/1" }),
  ];

  it("sends DELETE at once and reloads", async () => {
    const network = stubFetch(() => jsonResponse(204));
    const { reload } = renderPanel({ orders: group });
    fireEvent.click(within(card("#21")).getByRole("button", { name: "Desagrupar" }));
    await vi.waitFor(() => {
      expect(reload).toHaveBeenCalled();
    });
    expect(sent(network)).toEqual([["DELETE", "/order/group/grp%2F1", undefined]]);
    expect(screen.getByRole("button", { name: "Selecione pedidos para atribuir" })).toBeDisabled();
  });

  it("tells a failure without reason in its own words", async () => {
    stubFetch(() => jsonResponse(500, {}));
    const { showFailureNotice } = renderPanel({ orders: group });
    fireEvent.click(within(card("#21")).getByRole("button", { name: "Desagrupar" }));
    await vi.waitFor(() => {
      expect(showFailureNotice).toHaveBeenCalledWith(
        "Os pedidos não foram desagrupados",
        new Error("Não foi possível desagrupar os pedidos."),
      );
    });
  });
});
