import { decimalOrNull, isTrue, textOrNull } from "../../../dispatch/records/readFields";
import { formatMoney } from "../../../orders/money/formatMoney";
import { readEntries, readOrderFields, type ReconciliationOrderFields } from "../recordReaders";

/** An order cancelled while out with a courier: the store decides whether his fee is paid. */
export interface PendingCancellation extends ReconciliationOrderFields {
  /** Reais; 0 when none is known. */
  fee: number;
  feeMissing: boolean;
  /** Another order at the same address whose fee is already being paid. */
  feeInheritedBy: { displayId: string | null } | null;
  /** Null while undecided. */
  payFee: boolean | null;
}

function inheritedBy(raw: unknown): PendingCancellation["feeInheritedBy"] {
  if (typeof raw !== "object" || raw === null || Array.isArray(raw)) return null;
  return { displayId: textOrNull(raw as Record<string, unknown>, "displayId") };
}

export function readPendingCancellations(raw: readonly unknown[]): PendingCancellation[] {
  return readEntries(raw, (record) => ({
    ...readOrderFields(record),
    fee: decimalOrNull(record, "fee") ?? 0,
    feeMissing: isTrue(record, "feeMissing"),
    feeInheritedBy: inheritedBy(record.feeInheritedBy),
    payFee: typeof record.payFee === "boolean" ? record.payFee : null,
  }));
}

/** The warning box of a cancellation whose address already pays a fee through another order. */
export function inheritedFeeNotice(inherited: { displayId: string | null }): string {
  const number = inherited.displayId?.trim() ?? "";
  const start =
    number === ""
      ? "A taxa deste endereço já ficou com outro pedido"
      : `A taxa deste endereço já ficou com o pedido #${number}`;
  return `${start}; pagar esta também seria pagar duas taxas ao motoboy. Sugestão: “Não pagar”.`;
}

/** The fee on the card's right: a pill when unknown, else the amount. */
export function cancellationFee(
  entry: Pick<PendingCancellation, "fee" | "feeMissing">,
): { missing: true } | { missing: false; text: string } {
  return entry.feeMissing ? { missing: true } : { missing: false, text: formatMoney(entry.fee) };
}

export type DecisionLook = "chosen" | "suggested" | "plain";

/**
 * How the two buttons look: the decision taken is highlighted; undecided with the fee already
 * paid at the address, "Não pagar" is outlined as the suggestion.
 */
export function decisionLooks(entry: Pick<PendingCancellation, "payFee" | "feeInheritedBy">): {
  pay: DecisionLook;
  skip: DecisionLook;
} {
  if (entry.payFee === true) return { pay: "chosen", skip: "plain" };
  if (entry.payFee === false) return { pay: "plain", skip: "chosen" };
  return { pay: "plain", skip: entry.feeInheritedBy === null ? "plain" : "suggested" };
}
