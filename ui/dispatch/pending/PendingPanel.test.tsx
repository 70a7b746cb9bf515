import { act, fireEvent, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { jsonResponse, stubFetch } from "../../test/http";
import { makeOrder } from "./testing/orderFixture";
import { renderPanel, signIn } from "./testing/renderPanel";

beforeEach(() => {
  signIn();
  Element.prototype.scrollIntoView = vi.fn();
});

afterEach(() => {
  vi.unstubAllGlobals();
});

const card = (name: string) => screen.getByRole("article", { name });

const group = [
  makeOrder({ id: "g1", displayId: "21", groupId: "g" }),
  makeOrder({ id: "g2", displayId: "22", groupId: "g" }),
  makeOrder({ id: "g3", displayId: "23", groupId: "g", status: "CANCELLED" }),
];

describe("selection", () => {
  it("selects every PENDING member of a group from a click on its card and sends them", async () => {
    const network = stubFetch(() => jsonResponse(201, { id: "route-1" }));
    const { reload } = renderPanel({
      orders: [makeOrder({ id: "a", displayId: "10" }), ...group],
      freeCouriers: [{ id: "m1", name: "Rafa" }],
    });
    fireEvent.click(card("#21"));
    expect(within(card("#21")).getByRole("checkbox")).toBeChecked();
    fireEvent.click(screen.getByRole("button", { name: "Atribuir rota (1)" }));
    fireEvent.click(screen.getByRole("button", { name: "Rafa" }));

    await vi.waitFor(() => {
      expect(reload).toHaveBeenCalled();
    });
    expect(network.requests.map((r) => [r.method, r.path, r.body])).toEqual([
      ["POST", "/route", { shiftId: "shift-1", orderIds: ["g1", "g2"], motoboyId: "m1" }],
    ]);
    expect(screen.getByRole("button", { name: "Selecione pedidos para atribuir" })).toBeDisabled();
  });

  it("keeps the rest of a group selected when a member stops being pending", async () => {
    const network = stubFetch(() => jsonResponse(201, { id: "route-1" }));
    const orders = [makeOrder({ id: "a", displayId: "10" }), ...group];
    const { rerenderWith } = renderPanel({ orders, freeCouriers: [{ id: "m1", name: "Rafa" }] });
    fireEvent.click(card("#10"));
    fireEvent.click(card("#21"));
    expect(screen.getByRole("button", { name: "Atribuir rota (2)" })).toBeEnabled();
    rerenderWith(
      orders.map((order) =>
        order.id === "g1" ? { ...order, status: "ASSIGNED" as const } : order,
      ),
    );
    fireEvent.click(screen.getByRole("button", { name: "Atribuir rota (2)" }));
    fireEvent.click(screen.getByRole("button", { name: "Rafa" }));
    await vi.waitFor(() => {
      expect(network.requests.map((r) => r.body)).toEqual([
        { shiftId: "shift-1", orderIds: ["a", "g2"], motoboyId: "m1" },
      ]);
    });
  });

  it("shows the build failure in the picker", async () => {
    stubFetch(() => jsonResponse(409, { message: "O motoboy já está em rota." }));
    renderPanel({ orders: [makeOrder({ id: "a" })], freeCouriers: [{ id: "m1", name: "Rafa" }] });
    fireEvent.click(card("#A"));
    fireEvent.click(screen.getByRole("button", { name: "Atribuir rota (1)" }));
    fireEvent.click(screen.getByRole("button", { name: "Rafa" }));
    expect(
      await within(screen.getByRole("dialog", { name: "Escolha o motoboy" })).findByRole("alert"),
    ).toHaveTextContent("O motoboy já está em rota.");
  });
});

describe("the A key", () => {
  it("types in the search box and opens the picker elsewhere, only with a selection", async () => {
    const user = userEvent.setup();
    renderPanel({ orders: [makeOrder({ id: "a", displayId: "10" })] });

    await user.keyboard("a");
    expect(screen.queryByRole("dialog", { name: "Escolha o motoboy" })).toBeNull();

    fireEvent.click(card("#10"));
    const search = screen.getByRole("searchbox", {
      name: "Buscar por número, nome, telefone ou rua",
    });
    await user.click(search);
    await user.keyboard("a");
    expect(search).toHaveValue("a");
    expect(screen.queryByRole("dialog", { name: "Escolha o motoboy" })).toBeNull();

    await user.click(document.body);
    await user.keyboard("a");
    expect(screen.getByRole("dialog", { name: "Escolha o motoboy" })).toHaveTextContent(
      "Nenhum motoboy na escala. Use “Escalar motoboy”.",
    );
    await user.keyboard("a");
    expect(screen.queryByRole("dialog", { name: "Escolha o motoboy" })).toBeNull();
  });
});

describe("cancelling a manual order", () => {
  async function openCancelDialog() {
    fireEvent.click(within(card("#10")).getByRole("button", { name: "Mais opções do pedido" }));
    fireEvent.click(screen.getByRole("menuitem", { name: "Cancelar pedido" }));
    return screen.findByRole("alertdialog", { name: "Cancelar o pedido #10?" });
  }

  it.each([
    {
      status: 409,
      body: { message: "O pedido já saiu para entrega." },
      text: "O pedido já saiu para entrega.",
    },
    {
      status: 500,
      body: { message: "Falha interna." },
      text: "Não foi possível cancelar o pedido. Tente novamente.",
    },
  ])("keeps the dialog open after a $status with $text", async ({ status, body, text }) => {
    const network = stubFetch(() => jsonResponse(status, body));
    renderPanel({ orders: [makeOrder({ id: "a", displayId: "10" })] });
    const dialog = await openCancelDialog();
    fireEvent.click(within(dialog).getByRole("button", { name: "Cancelar pedido" }));
    expect(await within(dialog).findByRole("alert")).toHaveTextContent(text);
    expect(network.requests.map((r) => [r.method, r.path])).toEqual([
      ["POST", "/order/a/cancel-manual"],
    ]);
    expect(within(dialog).getByRole("button", { name: "Cancelar pedido" })).toBeEnabled();
  });

  it("ignores Escape while sending and closes after a success", async () => {
    let answer: (response: Response) => void = () => undefined;
    stubFetch(() => new Promise<Response>((resolve) => (answer = resolve)));
    const { reload } = renderPanel({ orders: [makeOrder({ id: "a", displayId: "10" })] });
    const dialog = await openCancelDialog();
    fireEvent.click(within(dialog).getByRole("button", { name: "Cancelar pedido" }));
    expect(within(dialog).getByRole("button", { name: "Cancelando…" })).toBeDisabled();
    fireEvent.keyDown(document, { key: "Escape" });
    expect(screen.getByRole("alertdialog")).toBeInTheDocument();
    await act(async () => {
      answer(jsonResponse(204));
      await Promise.resolve();
    });
    await vi.waitFor(() => {
      expect(screen.queryByRole("alertdialog")).toBeNull();
    });
    expect(reload).toHaveBeenCalled();
  });

  it("is not offered for iFood orders", () => {
    renderPanel({
      orders: [
        makeOrder({
          id: "a",
          displayId: "10",
          source: "IFOOD",
          ifoodConfirmedAt: "2025-03-01T15:01:00.000Z",
        }),
      ],
    });
    fireEvent.click(within(card("#10")).getByRole("button", { name: "Mais opções do pedido" }));
    expect(screen.getAllByRole("menuitem").map((item) => item.textContent)).toEqual(["Retirada"]);
  });
});

describe("card actions", () => {
  it("marks an order picked up after the confirmation", async () => {
    const network = stubFetch(() => jsonResponse(204));
    const { reload } = renderPanel({ orders: [makeOrder({ id: "a", displayId: "10" })] });
    fireEvent.click(within(card("#10")).getByRole("button", { name: "Mais opções do pedido" }));
    fireEvent.click(screen.getByRole("menuitem", { name: "Retirada" }));
    const question = await screen.findByRole("alertdialog", { name: "Marcar como retirada?" });
    fireEvent.click(within(question).getByRole("button", { name: "Marcar retirada" }));
    await vi.waitFor(() => {
      expect(reload).toHaveBeenCalled();
    });
    expect(network.requests.map((r) => [r.method, r.path])).toEqual([
      ["PATCH", "/order/a/picked-up"],
    ]);
  });

  it("tells a failed dismissal through the failure notice", async () => {
    stubFetch(() => jsonResponse(409, { message: "Só pedidos cancelados podem ser dispensados." }));
    const { showFailureNotice } = renderPanel({
      orders: [makeOrder({ id: "a", displayId: "10", status: "CANCELLED" })],
    });
    expect(within(card("#10")).getByRole("checkbox")).toBeDisabled();
    fireEvent.click(card("#10"));
    expect(
      screen.getByRole("button", { name: "Selecione pedidos para atribuir" }),
    ).toBeInTheDocument();
    fireEvent.click(
      within(card("#10")).getByRole("button", {
        name: "Dispensar após recolher o pedido impresso",
      }),
    );
    await vi.waitFor(() => {
      expect(showFailureNotice).toHaveBeenCalledWith(
        "O pedido cancelado não foi dispensado",
        new Error("Só pedidos cancelados podem ser dispensados."),
      );
    });
  });

  it("opens the problem photo of a returned order and stops offering it once found deleted", async () => {
    const network = stubFetch(() => jsonResponse(404, { message: "Foto não encontrada." }));
    renderPanel({
      orders: [
        makeOrder({
          id: "a",
          displayId: "10",
          source: "IFOOD",
          ifoodConfirmedAt: "2025-03-01T15:01:00.000Z",
          returnedFrom: { reason: "OTHER", motoboyName: "Rafa", problemId: "p1", hasPhoto: true },
        }),
      ],
    });
    expect(card("#10")).toHaveTextContent("2ª tentativa");
    fireEvent.click(within(card("#10")).getByRole("button", { name: "Mais opções do pedido" }));
    fireEvent.click(screen.getByRole("menuitem", { name: "Ver foto" }));
    const viewer = await screen.findByRole("dialog", { name: "Foto do problema" });
    expect(await within(viewer).findByRole("alert")).toHaveTextContent(
      "A foto desta entrega já foi apagada.",
    );
    expect(network.requests.map((r) => r.path)).toEqual(["/order/delivery-problem/p1/photo"]);
    fireEvent.click(within(viewer).getByRole("button", { name: "Fechar" }));
    fireEvent.click(within(card("#10")).getByRole("button", { name: "Mais opções do pedido" }));
    expect(screen.getAllByRole("menuitem").map((item) => item.textContent)).toEqual(["Retirada"]);
  });

  it("shows how late each unit is", () => {
    renderPanel({
      orders: [
        makeOrder({ id: "a", displayId: "10", deliveryDueAt: "2025-03-01T15:09:00.000Z" }),
        makeOrder({ id: "b", displayId: "11", deliveryDueAt: "2025-03-01T15:22:30.000Z" }),
      ],
    });
    expect(within(card("#10")).getByText("Atrasado")).toHaveClass("lateness--late");
    expect(within(card("#11")).getByText("13 min")).toHaveClass("lateness--ok");
  });

  it("offers no card action while the channel is down", () => {
    renderPanel({ orders: [makeOrder({ id: "a", displayId: "10" })], connected: false });
    fireEvent.click(within(card("#10")).getByRole("button", { name: "Mais opções do pedido" }));
    expect(screen.queryByRole("menu")).toBeNull();
  });
});

describe("sort and search", () => {
  const orders = [
    makeOrder({
      id: "a",
      displayId: "10",
      createdAt: "2025-03-01T15:00:00.000Z",
      deliveryDueAt: "2025-03-01T15:50:00.000Z",
    }),
    makeOrder({
      id: "b",
      displayId: "11",
      createdAt: "2025-03-01T15:05:00.000Z",
      deliveryDueAt: "2025-03-01T15:30:00.000Z",
      customerName: "Joana",
    }),
  ];
  const cardNames = () =>
    screen.getAllByRole("article").map((article) => article.getAttribute("aria-label"));

  it("sorts by due time, then by arrival once picked, and keeps the choice", () => {
    renderPanel({ orders });
    expect(cardNames()).toEqual(["#11", "#10"]);
    fireEvent.click(screen.getByRole("button", { name: "Ordenar" }));
    expect(screen.getByRole("menuitemradio", { name: "Prazo de entrega" })).toHaveAttribute(
      "aria-checked",
      "true",
    );
    fireEvent.click(screen.getByRole("menuitemradio", { name: "Horário do pedido" }));
    expect(cardNames()).toEqual(["#10", "#11"]);
    expect(window.localStorage.getItem("pendingSort")).toBe("created");
  });

  it("marks no option for an unknown stored sort and sorts by due time", () => {
    window.localStorage.setItem("pendingSort", "antigo");
    renderPanel({ orders });
    expect(cardNames()).toEqual(["#11", "#10"]);
    fireEvent.click(screen.getByRole("button", { name: "Ordenar" }));
    for (const option of screen.getAllByRole("menuitemradio")) {
      expect(option).toHaveAttribute("aria-checked", "false");
    }
  });

  it("filters the cards, lists the result and highlights the only one", async () => {
    const user = userEvent.setup();
    renderPanel({ orders });
    await user.type(screen.getByRole("searchbox"), "joana");
    expect(cardNames()).toEqual(["#11"]);
    expect(screen.getByRole("option")).toHaveTextContent("#11 · Nos PendentesJoana");
    expect(card("#11")).toHaveClass("order-card--highlighted");
    expect(screen.getByRole("status")).toHaveTextContent("Mostrando 1 de 2 entregas");
    await user.keyboard("{Escape}");
    expect(screen.getByRole("searchbox")).toHaveValue("");
    expect(cardNames()).toEqual(["#11", "#10"]);
  });

  it("says when the search hides every card", async () => {
    const user = userEvent.setup();
    renderPanel({ orders });
    await user.type(screen.getByRole("searchbox"), "#99");
    expect(screen.getByText("Nenhum pedido encontrado nos Pendentes.")).toBeInTheDocument();
    expect(screen.getByText("Nenhum pedido encontrado.")).toBeInTheDocument();
  });
});
