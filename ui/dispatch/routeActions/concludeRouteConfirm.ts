import type { ConfirmOptions } from "../../frame/confirm/confirmOptions";
import type { RouteEntry } from "../data/dashboardLists";
import { countDeliveryUnits } from "../records/deliveryUnits";
import { displayReference, orderLine } from "../records/orderText";

type ConcludableRoute = Pick<RouteEntry, "orders" | "courierName" | "hasCourier">;

/** Concluding is refused while an order has an open problem, or asked for. */
export type ConcludeRouteDialog =
  { kind: "blocked"; options: ConfirmOptions } | { kind: "confirm"; options: ConfirmOptions };

function stillOutMessage(units: number): string {
  return units === 1
    ? "1 entrega ainda não foi marcada pelo motoboy e será registrada como entregue."
    : `${units} entregas ainda não foram marcadas pelo motoboy e serão registradas como entregues.`;
}

export function concludeRouteDialog(
  route: ConcludableRoute,
  problemOrderIds: ReadonlySet<string>,
): ConcludeRouteDialog {
  const withProblem = route.orders.filter((order) => problemOrderIds.has(order.id));
  if (withProblem.length > 0) {
    const references = withProblem.map((order) => displayReference(order, "inline")).join(", ");
    return {
      kind: "blocked",
      options: {
        title: "Rota ainda não pode ser concluída",
        message: `Esta rota tem entrega com problema aberto (${references}). Tire o pedido da rota em “Alterar rota” antes de concluir.`,
        confirmLabel: "Concluir rota",
        confirmDisabled: true,
        cancelLabel: "Voltar",
        tone: "danger",
      },
    };
  }
  const undelivered = route.orders.filter(
    (order) => order.status !== "DELIVERED" && order.status !== "CANCELLED",
  );
  const answers = {
    confirmLabel: "Concluir rota",
    cancelLabel: "Voltar",
    risk: "routine",
  } as const;
  if (undelivered.length === 0) {
    return {
      kind: "confirm",
      options: {
        title: "Concluir esta rota?",
        message: "Conclua somente após o retorno do motoboy e a confirmação de todas as entregas.",
        ...answers,
      },
    };
  }
  return {
    kind: "confirm",
    options: {
      title: route.hasCourier ? `Concluir a rota de ${route.courierName}?` : "Concluir esta rota?",
      lines: undelivered.map(orderLine),
      message: stillOutMessage(countDeliveryUnits(undelivered)),
      ...answers,
    },
  };
}
