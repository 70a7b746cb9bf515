// The live iFood block's sections, each present only when it has something to show.
import { formatMoney } from "../../orders/money/formatMoney";
import { orderSourceLabel, paymentMethodLabel } from "../../orders/money/paymentTexts";
import {
  benefitTargetLabel,
  formatDocument,
  paymentTypeLabel,
  type DocumentRow,
} from "./detailsFormat";
import type { Customization, IfoodOrderDetails, Item } from "./ifoodDetails";

export interface LabelledRow {
  label: string;
  value: string;
}

export interface PaymentSection {
  rows: LabelledRow[];
  /** "Total do pedido", when iFood gave a total. */
  total: string | null;
}

export interface BenefitView {
  target: string;
  value: string | null;
  campaignName: string | null;
  sponsors: LabelledRow[];
}

export interface ItemLine {
  /** 0 for the item, 1 for an option, 2 for a customization. */
  depth: 0 | 1 | 2;
  text: string;
  price: string | null;
}

export interface ItemView {
  lines: ItemLine[];
  observations: string | null;
}

export interface FeeView {
  description: string;
  value: string;
  liabilities: string | null;
}

/** The document section: the erased-data sentence, a row, or nothing (null). */
export type DocumentSection =
  { kind: "erased" } | { kind: "row"; row: DocumentRow & { value: string } };

export interface LiveSections {
  payment: PaymentSection | null;
  benefits: BenefitView[];
  items: ItemView[];
  deliveryObservations: string | null;
  document: DocumentSection | null;
  fees: FeeView[];
}

const money = (value: number | null): string | null => (value === null ? null : formatMoney(value));

function paymentSection(details: IfoodOrderDetails): PaymentSection | null {
  const rows = details.payments.methods.flatMap((method): LabelledRow[] => {
    const parts = [
      paymentTypeLabel(method.type),
      money(method.value),
      method.brand,
      method.wallet,
      method.changeFor === null ? null : `troco para ${formatMoney(method.changeFor)}`,
    ].filter((part): part is string => part !== null && part !== "");
    if (parts.length === 0) return [];
    const label = method.method === null ? "Forma" : paymentMethodLabel(method.method);
    return [{ label, value: parts.join(" · ") }];
  });
  const total = money(details.total.orderAmount);
  if (rows.length === 0 && total === null) return null;
  return { rows, total };
}

function benefitViews(details: IfoodOrderDetails): BenefitView[] {
  return details.benefits.flatMap((benefit): BenefitView[] => {
    const sponsors = benefit.sponsors.filter(
      (sponsor) => sponsor.name !== null || sponsor.value !== null,
    );
    if (benefit.value === null && benefit.campaignName === null && sponsors.length === 0) return [];
    return [
      {
        target: benefitTargetLabel(benefit.target),
        value: money(benefit.value),
        campaignName: benefit.campaignName,
        sponsors: sponsors.map((sponsor) => ({
          label: `Pago por ${orderSourceLabel(sponsor.name ?? "")}`,
          value: money(sponsor.value) ?? "",
        })),
      },
    ];
  });
}

function lineText(entry: Pick<Customization, "quantity" | "name">): string {
  const name = entry.name ?? "Item sem nome";
  return entry.quantity === null ? name : `${String(entry.quantity)} × ${name}`;
}

const positive = (value: number | null): string | null =>
  value !== null && value > 0 ? formatMoney(value) : null;

function itemView(item: Item): ItemView {
  const lines: ItemLine[] = [{ depth: 0, text: lineText(item), price: positive(item.totalPrice) }];
  for (const option of item.options) {
    lines.push({ depth: 1, text: lineText(option), price: positive(option.price) });
    for (const custom of option.customizations) {
      lines.push({ depth: 2, text: lineText(custom), price: positive(custom.price) });
    }
  }
  return { lines, observations: item.observations };
}

function documentSection(details: IfoodOrderDetails): DocumentSection | null {
  if (details.customer === null) return { kind: "erased" };
  const row = formatDocument(details.customer.documentNumber, details.customer.documentType);
  return row.value === null ? null : { kind: "row", row: { ...row, value: row.value } };
}

function feeViews(details: IfoodOrderDetails): FeeView[] {
  return details.additionalFees.flatMap((fee): FeeView[] => {
    if (fee.value === null) return [];
    const liabilities = fee.liabilities
      .filter((liability) => liability.name !== null)
      .map((liability) => {
        const name = orderSourceLabel(liability.name ?? "");
        return liability.percentage === null ? name : `${name} ${String(liability.percentage)}%`;
      });
    return [
      {
        description: fee.description ?? "Taxa",
        value: formatMoney(fee.value),
        liabilities: liabilities.length === 0 ? null : liabilities.join(" · "),
      },
    ];
  });
}

export function liveSections(details: IfoodOrderDetails): LiveSections {
  return {
    payment: paymentSection(details),
    benefits: benefitViews(details),
    items: details.items.map(itemView),
    deliveryObservations: details.deliveryObservations,
    document: documentSection(details),
    fees: feeViews(details),
  };
}
