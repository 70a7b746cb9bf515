import type { PinIcon } from "./pinIcon";

export interface LatLng {
  latitude: number;
  longitude: number;
}

/** How the store's pin looks and where it stacks: a higher z offset lies above a lower one. */
export interface StoreLook {
  icon: PinIcon;
  zOffset: number;
}

/** How an order's pin looks, where it stacks, and whether it stands for a selected order. */
export interface PinLook extends StoreLook {
  selected: boolean;
}

export interface FitOptions {
  /** Margin kept free on every side, in pixels. */
  paddingPx: number;
  maxZoom: number;
}

/** The few things the pin update asks of a map view (the real one is Leaflet's). */
export interface MapAdapter {
  addPin(id: string, at: LatLng, look: PinLook, tooltip: string, onClick: () => void): void;
  movePin(id: string, at: LatLng): void;
  setTooltip(id: string, tooltip: string): void;
  setIcon(id: string, look: PinLook): void;
  removePin(id: string): void;
  /** Puts the store's pin there, creating it the first time; it never answers clicks. */
  placeStore(at: LatLng, look: StoreLook): void;
  fitBounds(points: LatLng[], options: FitOptions): void;
}
