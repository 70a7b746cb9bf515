import { describe, expect, it } from "vitest";
import { makeRoute, routeOrder } from "../routes/testing/routeFixture";
import { problemFeeHighlight, undoRouteDialog } from "./undoRouteConfirm";

const none = new Set<string>();

describe("undoRouteDialog", () => {
  it.each([
    {
      name: "one delivered order",
      orders: [
        routeOrder({ id: "a", displayId: "7", status: "DELIVERED" }),
        routeOrder({ id: "b" }),
      ],
      message:
        "O pedido #7 já foi entregue e não volta para os Pendentes. Para devolver os outros pedidos, use “Alterar rota”.",
    },
    {
      name: "several delivered, one without number",
      orders: [
        routeOrder({ id: "a", displayId: "7", status: "DELIVERED" }),
        routeOrder({ id: "b", displayId: null, status: "DELIVERED" }),
      ],
      message:
        "Os pedidos #7, sem número já foram entregues e não voltam para os Pendentes. Para devolver os outros pedidos, use “Alterar rota”.",
    },
  ])("refuses a route with $name and offers to edit it", ({ orders, message }) => {
    const dialog = undoRouteDialog(makeRoute({ id: "r", orders }), none);
    expect(dialog.kind).toBe("blocked");
    expect(dialog.options).toMatchObject({
      title: "Esta rota não pode ser desfeita",
      message,
      confirmLabel: "Alterar rota",
      cancelLabel: "Fechar",
      risk: "routine",
    });
  });

  it("asks plainly when no order has a problem", () => {
    const dialog = undoRouteDialog(makeRoute({ id: "r", orders: [routeOrder({ id: "a" })] }), none);
    expect(dialog.kind).toBe("confirm");
    expect(dialog.options).toEqual({
      title: "Desfazer esta rota?",
      message: "Os pedidos voltam para os Pendentes.",
      confirmLabel: "Desfazer rota",
      tone: "danger",
    });
  });

  it.each([
    { status: "DISPATCHED" as const, highlight: problemFeeHighlight(1) },
    { status: "ASSIGNED" as const, highlight: undefined },
  ])("shows the fee highlight for problems only on a $status route", ({ status, highlight }) => {
    const orders = [
      routeOrder({ id: "a", groupId: "g" }),
      routeOrder({ id: "b", groupId: "g" }),
      routeOrder({ id: "c" }),
    ];
    const dialog = undoRouteDialog(makeRoute({ id: "r", status, orders }), new Set(["a", "b"]));
    expect(dialog.options.highlight).toBe(highlight);
    expect(dialog.options.notice !== undefined).toBe(highlight !== undefined);
  });

  it.each([
    [1, "A taxa dessa entrega fica na Conferência, em “Entregas com ocorrência”, paga por padrão."],
    [
      2,
      "A taxa dessas entregas fica na Conferência, em “Entregas com ocorrência”, paga por padrão.",
    ],
  ])("the fee highlight for %i unit(s)", (units, text) => {
    expect(problemFeeHighlight(units)).toBe(text);
  });
});
