// What iFood itself reports about an order (GET /order/{id}/ifood-details), read defensively:
// any field may be missing or null, amounts may come as numeric text.
import { toFiniteNumber } from "../../dispatch/records/readFields";
import { isRecord } from "../../service/responseBody";

export interface PaymentMethodDetail {
  method: string | null;
  type: string | null;
  value: number | null;
  brand: string | null;
  wallet: string | null;
  changeFor: number | null;
}

export interface Sponsor {
  name: string | null;
  value: number | null;
}

export interface Benefit {
  target: string | null;
  value: number | null;
  campaignName: string | null;
  sponsors: Sponsor[];
}

export interface Customization {
  quantity: number | null;
  name: string | null;
  price: number | null;
}

export interface ItemOption extends Customization {
  customizations: Customization[];
}

export interface Item {
  quantity: number | null;
  name: string | null;
  totalPrice: number | null;
  observations: string | null;
  options: ItemOption[];
}

export interface Liability {
  name: string | null;
  percentage: number | null;
}

export interface AdditionalFee {
  description: string | null;
  value: number | null;
  liabilities: Liability[];
}

export interface IfoodOrderDetails {
  customer: { documentNumber: string | null; documentType: string | null } | null;
  payments: { methods: PaymentMethodDetail[] };
  total: { orderAmount: number | null };
  benefits: Benefit[];
  items: Item[];
  deliveryObservations: string | null;
  additionalFees: AdditionalFee[];
}

type Raw = Record<string, unknown>;

const text = (raw: Raw, key: string): string | null => {
  const value = raw[key];
  if (typeof value === "string") return value.trim() === "" ? null : value;
  return typeof value === "number" ? String(value) : null;
};
const amount = (raw: Raw, key: string): number | null => toFiniteNumber(raw[key]);
const records = (value: unknown): Raw[] => (Array.isArray(value) ? value.filter(isRecord) : []);
const child = (raw: Raw, key: string): Raw => {
  const value = raw[key];
  return isRecord(value) ? value : {};
};

const customization = (raw: Raw): Customization => ({
  quantity: amount(raw, "quantity"),
  name: text(raw, "name"),
  price: amount(raw, "price"),
});

export function normalizeIfoodDetails(raw: unknown): IfoodOrderDetails {
  if (!isRecord(raw)) throw new Error("Resposta inválida do iFood.");
  const customer = isRecord(raw.customer)
    ? {
        documentNumber: text(raw.customer, "documentNumber"),
        documentType: text(raw.customer, "documentType"),
      }
    : null;
  return {
    customer,
    payments: {
      methods: records(child(raw, "payments").methods).map((method) => ({
        method: text(method, "method"),
        type: text(method, "type"),
        value: amount(method, "value"),
        brand: text(method, "brand"),
        wallet: text(method, "wallet"),
        changeFor: amount(method, "changeFor"),
      })),
    },
    total: { orderAmount: amount(child(raw, "total"), "orderAmount") },
    benefits: records(raw.benefits).map((benefit) => ({
      target: text(benefit, "target"),
      value: amount(benefit, "value"),
      campaignName: text(benefit, "campaignName"),
      sponsors: records(benefit.sponsors).map((sponsor) => ({
        name: text(sponsor, "name"),
        value: amount(sponsor, "value"),
      })),
    })),
    items: records(raw.items).map((item) => ({
      quantity: amount(item, "quantity"),
      name: text(item, "name"),
      totalPrice: amount(item, "totalPrice"),
      observations: text(item, "observations"),
      options: records(item.options).map((option) => ({
        ...customization(option),
        customizations: records(option.customizations).map(customization),
      })),
    })),
    deliveryObservations: text(raw, "deliveryObservations"),
    additionalFees: records(raw.additionalFees).map((fee) => ({
      description: text(fee, "description"),
      value: amount(fee, "value"),
      liabilities: records(fee.liabilities).map((liability) => ({
        name: text(liability, "name"),
        percentage: amount(liability, "percentage"),
      })),
    })),
  };
}
