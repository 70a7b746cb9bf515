import { describe, expect, it } from "vitest";
import { makeRoute, routeOrder } from "../routes/testing/routeFixture";
import { concludeRouteDialog } from "./concludeRouteConfirm";

const none = new Set<string>();

describe("concludeRouteDialog", () => {
  it("refuses while an order has an open problem, with the confirm shown disabled", () => {
    const orders = [
      routeOrder({ id: "a", displayId: "4" }),
      routeOrder({ id: "b", displayId: null }),
      routeOrder({ id: "c", displayId: "6" }),
    ];
    const dialog = concludeRouteDialog(makeRoute({ id: "r", orders }), new Set(["a", "b"]));
    expect(dialog).toEqual({
      kind: "blocked",
      options: {
        title: "Rota ainda não pode ser concluída",
        message:
          "Esta rota tem entrega com problema aberto (#4, pedido sem número). Tire o pedido da rota em “Alterar rota” antes de concluir.",
        confirmLabel: "Concluir rota",
        confirmDisabled: true,
        cancelLabel: "Voltar",
        tone: "danger",
      },
    });
  });

  it.each([
    {
      name: "nothing left undelivered",
      route: makeRoute({
        id: "r",
        orders: [
          routeOrder({ id: "a", status: "DELIVERED" }),
          routeOrder({ id: "b", status: "CANCELLED" }),
        ],
      }),
      title: "Concluir esta rota?",
      lines: undefined,
      message: "Conclua somente após o retorno do motoboy e a confirmação de todas as entregas.",
    },
    {
      name: "two undelivered orders forming one group",
      route: makeRoute({
        id: "r",
        orders: [
          routeOrder({
            id: "a",
            displayId: "1",
            groupId: "g",
            streetName: "Rua A",
            streetNumber: "1",
          }),
          routeOrder({
            id: "b",
            displayId: "2",
            groupId: "g",
            streetName: "Rua A",
            streetNumber: "1",
          }),
          routeOrder({ id: "c", displayId: "3", status: "DELIVERED" }),
        ],
      }),
      title: "Concluir a rota de Rafa?",
      lines: ["#1 · Rua A, 1", "#2 · Rua A, 1"],
      message: "1 entrega ainda não foi marcada pelo motoboy e será registrada como entregue.",
    },
    {
      name: "two units undelivered on a route without courier",
      route: makeRoute({
        id: "r",
        hasCourier: false,
        courierName: "Sem motoboy",
        orders: [
          routeOrder({ id: "a", displayId: null, streetName: "", streetNumber: "" }),
          routeOrder({ id: "b", displayId: "2", streetName: "Rua B", streetNumber: "" }),
        ],
      }),
      title: "Concluir esta rota?",
      lines: ["Pedido sem número", "#2 · Rua B"],
      message:
        "2 entregas ainda não foram marcadas pelo motoboy e serão registradas como entregues.",
    },
  ])("asks with $name", ({ route, title, lines, message }) => {
    const dialog = concludeRouteDialog(route, none);
    expect(dialog.kind).toBe("confirm");
    expect(dialog.options).toEqual({
      title,
      message,
      ...(lines === undefined ? {} : { lines }),
      confirmLabel: "Concluir rota",
      cancelLabel: "Voltar",
      risk: "routine",
    });
  });
});
