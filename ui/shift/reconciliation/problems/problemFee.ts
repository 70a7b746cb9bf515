import { problemReferences } from "../../../dispatch/problems/problemText";
import { problemReasonLabel } from "../../../dispatch/records/labels";
import type { DeliveryProblem } from "../../../dispatch/records/types";
import { formatMoney } from "../../../orders/money/formatMoney";
import { toCents } from "../../../orders/money/parseMoney";

type ProblemFields = Pick<DeliveryProblem, "motoboy" | "orders" | "reason" | "feeAmount">;

/** "Ana · #M6 · Cliente não encontrado · taxa R$ 5,00", or "… · sem taxa". */
export function problemLine(problem: ProblemFields): string {
  const fee = hasFeeAtStake(problem) ? `taxa ${formatMoney(problem.feeAmount)}` : "sem taxa";
  return [
    problem.motoboy.name,
    problemReferences(problem),
    problemReasonLabel(problem.reason),
    fee,
  ].join(" · ");
}

/** Only a fee above zero is something to decide. */
export function hasFeeAtStake(problem: Pick<DeliveryProblem, "feeAmount">): boolean {
  return toCents(problem.feeAmount) > 0;
}

/** The choice a card is saving, if any. */
export type SavingChoice = boolean | null;

/** A tap sends only when the card is not saving and the choice differs from the one in force. */
export function shouldSendProblemFee(
  pay: boolean,
  current: boolean,
  saving: SavingChoice,
): boolean {
  return saving === null && pay !== current;
}

/** The pressed button: the choice being saved while a request runs, else the one in force. */
export function pressedChoice(current: boolean, saving: SavingChoice): boolean {
  return saving ?? current;
}
