// The checks made before a shift is closed, as plain functions: each gives the dialog to show
// (or null when the check passes). Nothing here talks to the service.
import type { ConfirmOptions } from "../../frame/confirm/confirmOptions";
import { countDeliveryUnits } from "../../dispatch/records/deliveryUnits";
import { addressLine, countNoun, displayReference } from "../../dispatch/records/orderText";
import type { DeliveryProblem, Order } from "../../dispatch/records/types";
import { formatMoney } from "../../orders/money/formatMoney";
import type { DailyRateRow } from "../schedule/shiftDailyRates";
import type { PendingCancellation } from "../reconciliation/cancellations/pendingCancellations";
import type { MissingFee } from "../reconciliation/fees/feeRecords";

export const CLOSING_NOTICE =
  "Feche o turno somente após o fechamento da loja no iFood e o despacho do último pedido. Pedidos recebidos com o turno fechado não entram no relatório do motoboy.";
export const CANNOT_CLOSE_TITLE = "Turno ainda não pode ser fechado";
export const CLOSE_FAILED_TEXT = "Não foi possível fechar o turno.";
export const DECISIONS_FAILED_TEXT = "Não foi possível registrar as decisões.";
export const CLOSE_FAILURE_TITLE = "O turno não foi fechado";

/** A route as the checks need it. */
export interface RouteForClosing {
  hasCourier: boolean;
  courierName: string;
}

/**
 * Delivery units still in the pending list. A cancelled card waiting to be dismissed is not a
 * delivery anyone still owes, so it is not counted.
 */
export function pendingUnitCount(
  pendingOrders: readonly Pick<Order, "id" | "groupId" | "status">[],
): number {
  return countDeliveryUnits(pendingOrders.filter((order) => order.status !== "CANCELLED"));
}

function refusal(lines: string[] | undefined, message: string): ConfirmOptions {
  return {
    title: CANNOT_CLOSE_TITLE,
    ...(lines === undefined ? {} : { lines }),
    message,
    confirmLabel: "Fechar",
    confirmDisabled: true,
    tone: "danger",
  };
}

/** Open delivery problems block closing: the courier must bring the order back first. */
export function openProblemRefusal(
  problems: readonly Pick<DeliveryProblem, "orders">[],
): ConfirmOptions | null {
  const entries = problems.flatMap((problem) =>
    problem.orders.length === 0
      ? ["pedido sem número"]
      : problem.orders.map((order) => displayReference(order, "inline")),
  );
  if (entries.length === 0) return null;
  const count =
    entries.length === 1
      ? "1 entrega com problema aberto"
      : `${entries.length} entregas com problema aberto`;
  return refusal(
    undefined,
    `${count} (${entries.join(", ")}). Para fechar o turno, o motoboy precisa voltar com o pedido pelo app, ou tire o pedido da rota em “Alterar rota”.`,
  );
}

/** Routes built but not sent out block closing; one line per courier, one count for the rest. */
export function undispatchedRefusal(
  waitingRoutes: readonly RouteForClosing[],
): ConfirmOptions | null {
  const names = [...new Set(waitingRoutes.filter((r) => r.hasCourier).map((r) => r.courierName))];
  const lines = names.map((name) => `A rota de ${name} ainda não foi despachada`);
  const withoutCourier = waitingRoutes.filter((r) => !r.hasCourier).length;
  if (withoutCourier === 1) lines.push("Uma rota sem motoboy ainda não foi despachada");
  if (withoutCourier > 1) {
    lines.push(`${withoutCourier} rotas sem motoboy ainda não foram despachadas`);
  }
  if (lines.length === 0) return null;
  return refusal(lines, "Desfaça ou despache a rota antes de fechar o turno.");
}

function missingFeeLine(entry: MissingFee): string {
  const address = addressLine(entry);
  const reference =
    entry.displayId !== null && entry.displayId.trim() !== ""
      ? displayReference(entry, "alone")
      : address !== ""
        ? address
        : "Pedido sem número";
  return `${reference} · ${entry.motoboyName}`;
}

/** Fees never informed block closing and send the operator to the reconciliation. */
export function missingFeeRefusal(missing: readonly MissingFee[]): ConfirmOptions | null {
  if (missing.length === 0) return null;
  const message =
    missing.length === 1
      ? "Esta entrega está com a taxa não informada. Informe o valor ou marque como “Isenta” na Conferência."
      : "Estas entregas estão com a taxa não informada. Informe o valor ou marque como “Isenta” na Conferência.";
  return {
    title: CANNOT_CLOSE_TITLE,
    lines: missing.map(missingFeeLine),
    message,
    confirmLabel: "Abrir Conferência",
    cancelLabel: "Voltar",
    tone: "danger",
  };
}

/** What happens to the fees of failed deliveries, for the closing confirmation. */
export function problemFeeLines(
  problems: readonly Pick<DeliveryProblem, "feeAmount" | "payFee">[],
): string[] {
  const charged = problems.filter((problem) => (problem.feeAmount ?? 0) > 0);
  const paid = charged.filter((problem) => problem.payFee).length;
  const unpaid = charged.length - paid;
  const lines: string[] = [];
  if (paid === 1) lines.push("1 taxa de entrega com ocorrência será paga.");
  if (paid > 1) lines.push(`${paid} taxas de entregas com ocorrência serão pagas.`);
  if (unpaid === 1) lines.push("1 taxa de entrega com ocorrência não será paga.");
  if (unpaid > 1) lines.push(`${unpaid} taxas de entregas com ocorrência não serão pagas.`);
  return lines;
}

/** iFood orders outside the dashboard do not stop closing; the operator is told first. */
export function heldOrdersNotice(
  needingDecision: number,
  scheduled: number,
): ConfirmOptions | null {
  const lines: string[] = [];
  if (needingDecision > 0) {
    lines.push(
      needingDecision === 1
        ? "1 pedido recebido com o turno fechado, aguardando decisão"
        : `${needingDecision} pedidos recebidos com o turno fechado, aguardando decisão`,
    );
  }
  if (scheduled > 0) {
    lines.push(
      scheduled === 1
        ? "1 pedido agendado aguardando o horário"
        : `${scheduled} pedidos agendados aguardando o horário`,
    );
  }
  if (lines.length === 0) return null;
  return {
    title: "Pedidos do iFood que ainda não entraram no painel",
    lines,
    message:
      "É possível fechar o turno mesmo assim. Os agendados entram automaticamente se houver turno aberto no horário; os que aguardam decisão ficam na lista por algumas horas e aparecem na abertura do próximo turno.",
    highlight: CLOSING_NOTICE,
    informative: true,
    confirmLabel: "Continuar",
  };
}

export interface ConfirmationInputs {
  pendingUnits: number;
  dispatchedRoutes: readonly RouteForClosing[];
  feeLines: readonly string[];
  /** The held-orders notice already showed the closing notice. */
  noticeShown: boolean;
}

/** The last question before anything is written. */
export function closeConfirmation(inputs: ConfirmationInputs): ConfirmOptions {
  const { pendingUnits, feeLines, noticeShown } = inputs;
  const couriersOut = [
    ...new Set(inputs.dispatchedRoutes.filter((r) => r.hasCourier).map((r) => r.courierName)),
  ];
  const highlight = noticeShown ? {} : { highlight: CLOSING_NOTICE };
  if (pendingUnits === 0 && couriersOut.length === 0) {
    return {
      title: "Fechar turno?",
      ...(feeLines.length > 0 ? { lines: [...feeLines] } : {}),
      message: "O turno será fechado e o relatório final, gerado.",
      ...highlight,
      confirmLabel: "Fechar turno",
    };
  }
  const lines: string[] = [];
  if (pendingUnits > 0) {
    lines.push(
      `${countNoun(pendingUnits, "entrega", "entregas")} ${pendingUnits === 1 ? "pendente" : "pendentes"} sem rota`,
    );
  }
  for (const name of couriersOut)
    lines.push(`${name} ainda está em rota. A rota continua visível no app.`);
  lines.push(...feeLines);
  return {
    title: "Fechar turno?",
    lines,
    message:
      pendingUnits > 0
        ? "As entregas sem rota não entram no relatório."
        : "As entregas em rota entram no relatório.",
    ...highlight,
    ...(pendingUnits > 0
      ? { confirmLabel: "Fechar mesmo assim", tone: "danger" as const }
      : { confirmLabel: "Fechar turno" }),
  };
}

/** Asked again when some courier's daily rate is exactly zero. */
export function zeroRateQuestion(
  rates: readonly Pick<DailyRateRow, "name" | "dailyRate">[],
): ConfirmOptions | null {
  const zero = rates.filter((row) => row.dailyRate === 0);
  if (zero.length === 0) return null;
  return {
    title: zero.length === 1 ? "Fechar com diária zero?" : "Fechar com diárias zero?",
    lines: zero.map((row) => `${row.name} está com diária ${formatMoney(0)}`),
    message:
      "É possível fechar o turno assim. Se não for o caso, lance um ajuste para o motoboy antes de fechar.",
    confirmLabel: "Fechar mesmo assim",
    cancelLabel: "Voltar",
  };
}

/** The cancellations whose fee nobody decided yet. */
export function undecidedCancellations(
  entries: readonly PendingCancellation[],
): PendingCancellation[] {
  return entries.filter((entry) => entry.payFee === null);
}

/** One decision per listed order; an order left without one is sent as not paid. */
export function cancellationDecisions(
  entries: readonly Pick<PendingCancellation, "orderId">[],
  decisions: ReadonlyMap<string, boolean>,
): { orderId: string; payFee: boolean }[] {
  return entries.map((entry) => ({
    orderId: entry.orderId,
    payFee: decisions.get(entry.orderId) ?? false,
  }));
}

export function everyCancellationDecided(
  entries: readonly Pick<PendingCancellation, "orderId">[],
  decisions: ReadonlyMap<string, boolean>,
): boolean {
  return entries.every((entry) => decisions.has(entry.orderId));
}
