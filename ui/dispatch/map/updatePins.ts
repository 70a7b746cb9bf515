import type { LatLng, MapAdapter, PinLook, StoreLook } from "./mapAdapter";
import type { MapOrder } from "./mapOrders";
import { orderPinIcon } from "./pinIcon";
import { pinColour, pinTooltip } from "./pinLook";
import { STORE_ICON } from "./storeIcon";

export const SELECTED_Z_OFFSET = 1000;
export const STORE_LOOK: StoreLook = { icon: STORE_ICON, zOffset: -100 };
export const FIT_OPTIONS = { paddingPx: 40, maxZoom: 15 };

/** What the map shows, re-read on every change. */
export interface MapInputs {
  orders: readonly MapOrder[];
  storeLatitude: number | null;
  storeLongitude: number | null;
  /** The view frames itself once per value (the dashboard passes the shift id). */
  fitKey: string;
  onSelect: (orderId: string) => void;
}

interface ShownPin {
  at: LatLng;
  colour: string;
  selected: boolean;
  tooltip: string;
  /** The order as last drawn: an equal one next time is passed over without any work. */
  drawn: MapOrder;
}

/** What the map remembers between updates; lives as long as the view. */
export interface PinsMemory {
  pins: Map<string, ShownPin>;
  /** Where the store pin stands, once placed. */
  store: LatLng | null;
  fittedKey: string | null;
  /** The pins' click handlers call whatever this holds now. */
  onSelect: (orderId: string) => void;
}

export function emptyPinsMemory(): PinsMemory {
  return { pins: new Map(), store: null, fittedKey: null, onSelect: () => undefined };
}

// Selected pins stay above the rest so a picked order is never hidden under another.
const pinLook = (selected: boolean): PinLook => ({
  icon: orderPinIcon(selected),
  zOffset: selected ? SELECTED_Z_OFFSET : 0,
  selected,
});

function located(latitude: number | null, longitude: number | null): LatLng | null {
  if (latitude === null || longitude === null) return null;
  if (!Number.isFinite(latitude) || !Number.isFinite(longitude)) return null;
  return { latitude, longitude };
}

const samePlace = (a: LatLng, b: LatLng) =>
  a.latitude === b.latitude && a.longitude === b.longitude;

// Every field the pin's place, look and text are made of.
const drawnAlike = (a: MapOrder, b: MapOrder) =>
  a.latitude === b.latitude &&
  a.longitude === b.longitude &&
  a.selected === b.selected &&
  a.displayId === b.displayId &&
  a.streetName === b.streetName &&
  a.streetNumber === b.streetNumber &&
  a.approximate === b.approximate;

function showOrder(map: MapAdapter, memory: PinsMemory, order: MapOrder, at: LatLng): void {
  const shown = memory.pins.get(order.id);
  // Most pins are unchanged on a reload: nothing is worked out for them.
  if (shown !== undefined && drawnAlike(shown.drawn, order)) return;
  const colour = pinColour(order.selected);
  const tooltip = pinTooltip(order);
  const next = { at, colour, selected: order.selected, tooltip, drawn: order };
  if (!shown) {
    const id = order.id;
    map.addPin(id, at, pinLook(order.selected), tooltip, () => {
      memory.onSelect(id);
    });
    memory.pins.set(id, next);
    return;
  }
  if (!samePlace(shown.at, at)) map.movePin(order.id, at);
  if (shown.tooltip !== tooltip) map.setTooltip(order.id, tooltip);
  if (shown.colour !== colour || shown.selected !== order.selected) {
    map.setIcon(order.id, pinLook(order.selected));
  }
  memory.pins.set(order.id, next);
}

/**
 * Brings the map in line with the inputs, touching only what changed: pins are moved, re-titled
 * and re-iconed in place, never re-created. The view frames itself the first time a fit key meets
 * a located order, and not again for that key.
 */
export function updatePins(map: MapAdapter, memory: PinsMemory, inputs: MapInputs): void {
  memory.onSelect = inputs.onSelect;

  const store = located(inputs.storeLatitude, inputs.storeLongitude);
  // A store position that goes unknown leaves the pin where it was.
  if (store && !(memory.store && samePlace(memory.store, store))) {
    map.placeStore(store, STORE_LOOK);
    memory.store = store;
  }

  const positions: LatLng[] = [];
  const shownIds = new Set<string>();
  for (const order of inputs.orders) {
    const at = located(order.latitude, order.longitude);
    if (!at) continue;
    positions.push(at);
    shownIds.add(order.id);
    showOrder(map, memory, order, at);
  }
  // Every order shown has a pin now: more pins than orders means some left the list.
  if (memory.pins.size > shownIds.size) {
    for (const id of [...memory.pins.keys()]) {
      if (shownIds.has(id)) continue;
      map.removePin(id);
      memory.pins.delete(id);
    }
  }

  if (inputs.fitKey !== memory.fittedKey && memory.pins.size > 0) {
    map.fitBounds(store ? [...positions, store] : positions, FIT_OPTIONS);
    memory.fittedKey = inputs.fitKey;
  }
}
