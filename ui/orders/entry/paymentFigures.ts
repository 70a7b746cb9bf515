// The amounts the payment section derives from its texts, decided in whole cents.
import { formatMoney } from "../money/formatMoney";
import { centsToReais, parseMoney, toCents } from "../money/parseMoney";
import { changeBreakdown, type ChangeRow } from "../money/paymentTexts";
import type { OrderEntryForm } from "./entryForm";

export interface PaymentFigures {
  total: number | null;
  changeFor: number | null;
  /** Change for − total when both parse. */
  change: number | null;
  /** Cash with a change that is not above zero: the note does not cover the order. */
  changeTooSmall: boolean;
}

export function paymentFigures(
  form: Pick<OrderEntryForm, "payment" | "totalText" | "changeForText">,
): PaymentFigures {
  const total = parseMoney(form.totalText);
  const changeFor = parseMoney(form.changeForText);
  const change =
    total === null || changeFor === null ? null : centsToReais(toCents(changeFor) - toCents(total));
  return {
    total,
    changeFor,
    change,
    changeTooSmall: form.payment === "CASH" && change !== null && toCents(change) <= 0,
  };
}

/** Under the cash fields: the breakdown when there is change, else the plain pair, else nothing. */
export type ChangeSummary =
  | { kind: "rows"; rows: ChangeRow[] }
  | { kind: "line"; total: string; change: string; tooSmall: boolean };

export function changeSummary(
  form: Pick<OrderEntryForm, "payment" | "totalText" | "changeForText">,
): ChangeSummary | null {
  if (form.payment !== "CASH") return null;
  const figures = paymentFigures(form);
  const rows = changeBreakdown({
    paymentMethod: "CASH",
    amountToCollect: figures.total,
    changeFor: figures.changeFor,
  });
  if (rows !== null) return { kind: "rows", rows };
  if (figures.total === null || figures.changeFor === null) return null;
  return {
    kind: "line",
    total: formatMoney(figures.total),
    change: figures.change === null ? "—" : formatMoney(figures.change),
    tooSmall: figures.changeTooSmall,
  };
}
