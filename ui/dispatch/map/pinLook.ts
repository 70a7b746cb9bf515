import type { MapOrder } from "./mapOrders";

export const SELECTED_PIN_COLOUR = "#ff6900";
export const PIN_COLOUR = "#2b7fff";

export const APPROXIMATE_NOTE = "Localização aproximada, obtida pelo endereço.";

type Titled = Pick<MapOrder, "displayId" | "streetName" | "streetNumber" | "approximate">;

export function pinColour(selected: boolean): string {
  return selected ? SELECTED_PIN_COLOUR : PIN_COLOUR;
}

/** The pin's hover text: "#1234 Rua X, 10", with a second line when the position is a guess. */
export function pinTooltip(order: Titled): string {
  const reference = order.displayId ? `#${order.displayId} ` : "";
  const address = [order.streetName, order.streetNumber]
    .map((part) => part.trim())
    .filter((part) => part !== "")
    .join(", ");
  const note = order.approximate ? `\n${APPROXIMATE_NOTE}` : "";
  return `${reference}${address}${note}`;
}
