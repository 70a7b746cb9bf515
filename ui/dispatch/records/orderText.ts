import type { Order } from "./types";

/** Where a reference without number stands: alone or opening a line, inside a sentence, or in a compact list. */
export type ReferenceForm = "alone" | "inline" | "compact";

const WITHOUT_NUMBER: Record<ReferenceForm, string> = {
  alone: "Pedido sem número",
  inline: "pedido sem número",
  compact: "sem número",
};

type Numbered = Pick<Order, "displayId">;
type Addressed = Pick<Order, "streetName" | "streetNumber">;

export function hasDisplayNumber(order: Numbered): boolean {
  return order.displayId !== null && order.displayId.trim() !== "";
}

/** "#" and the order's number, or the fallback text of the form asked for. */
export function displayReference(order: Numbered, form: ReferenceForm): string {
  return hasDisplayNumber(order) ? `#${order.displayId ?? ""}` : WITHOUT_NUMBER[form];
}

/** Cards print the number before the address line and nothing when there is none. */
export function cardReference(order: Numbered): string | null {
  return hasDisplayNumber(order) ? `#${order.displayId ?? ""}` : null;
}

/** Street and number, trimmed, empty parts dropped, joined by ", ". */
export function addressLine(order: Addressed): string {
  return [order.streetName, order.streetNumber]
    .map((part) => part.trim())
    .filter((part) => part !== "")
    .join(", ");
}

/** One order in the lists of confirmation dialogs: "#12 · Rua X, 10". */
export function orderLine(order: Numbered & Addressed): string {
  const address = addressLine(order);
  if (!hasDisplayNumber(order)) return address === "" ? "Pedido sem número" : address;
  const reference = displayReference(order, "alone");
  return address === "" ? reference : `${reference} · ${address}`;
}

/** A card's second line: neighbourhood and customer name when there is a name, else the neighbourhood as it came. */
export function neighbourhoodLine(order: Pick<Order, "neighborhood" | "customerName">): string {
  const name = order.customerName?.trim() ?? "";
  if (name === "") return order.neighborhood;
  return [order.neighborhood.trim(), name].filter((part) => part !== "").join(" · ");
}

/** "1 entrega", "3 entregas", "0 entregas". */
export function countNoun(count: number, singular: string, plural: string): string {
  return `${count} ${count === 1 ? singular : plural}`;
}
