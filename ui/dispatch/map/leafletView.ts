import {
  divIcon,
  latLngBounds,
  map as createMap,
  marker,
  tileLayer,
  type DivIcon,
  type Map as LeafletMap,
  type Marker,
} from "leaflet";
import { openLinksOutside } from "./attributionLinks";
import type { LatLng, MapAdapter } from "./mapAdapter";
import type { PinIcon } from "./pinIcon";

export const MAP_START = { latitude: -23.0265, longitude: -45.5551, zoom: 13 };
export const TILE_MAX_ZOOM = 19;
export const TILE_ATTRIBUTION =
  '© <a href="https://www.openstreetmap.org/copyright">OpenStreetMap</a> contributors';

/** A live Leaflet map with the pin operations the delivery map needs. */
export interface LeafletView {
  map: LeafletMap;
  adapter: MapAdapter;
  /** Removes the map from its container; every pin goes with it. */
  destroy(): void;
}

const toLeaflet = (at: LatLng): [number, number] => [at.latitude, at.longitude];

function leafletIcon(icon: PinIcon, className: string): DivIcon {
  return divIcon({
    html: icon.html,
    className,
    iconSize: [icon.width, icon.height],
    iconAnchor: [icon.anchorX, icon.anchorY],
    // Tooltips open just above the top of the image.
    tooltipAnchor: [icon.width / 2 - icon.anchorX, -icon.anchorY],
  });
}

// Set as text, never as markup: street names come from customers.
function tooltipContent(text: string): HTMLElement {
  const content = document.createElement("span");
  content.className = "delivery-map__tooltip-text";
  content.textContent = text;
  return content;
}

// The pin is a toggle button for the order's place in the next route.
function describePin(pin: Marker, tooltip: string, selected: boolean): void {
  const element = pin.getElement();
  if (!element) return;
  element.setAttribute("aria-label", tooltip);
  element.setAttribute("aria-pressed", String(selected));
}

/** Builds the map inside `container` (which must already have its size) over the given tiles. */
export function createLeafletView(container: HTMLElement, tileUrl: string): LeafletView {
  const map = createMap(container, {
    center: toLeaflet(MAP_START),
    zoom: MAP_START.zoom,
    zoomControl: true,
    attributionControl: true,
  });
  map.attributionControl.setPrefix(false);
  tileLayer(tileUrl, { maxZoom: TILE_MAX_ZOOM, attribution: TILE_ATTRIBUTION }).addTo(map);
  const releaseLinks = openLinksOutside(map.attributionControl.getContainer() as HTMLElement);

  // Banners above the console come and go; the map must learn that its pane changed size.
  const resizes =
    typeof ResizeObserver === "undefined" ? null : new ResizeObserver(() => map.invalidateSize());
  resizes?.observe(container);

  const pins = new Map<string, { pin: Marker; tooltip: string; selected: boolean }>();
  let storePin: Marker | null = null;
  const pinAt = (id: string) => pins.get(id);

  const adapter: MapAdapter = {
    addPin(id, at, look, tooltip, onClick) {
      const pin = marker(toLeaflet(at), {
        icon: leafletIcon(look.icon, "delivery-map__pin"),
        zIndexOffset: look.zOffset,
        keyboard: true,
      });
      pin.bindTooltip(tooltipContent(tooltip), {
        direction: "top",
        className: "delivery-map__tooltip",
      });
      pin.on("click", onClick);
      pin.addTo(map);
      describePin(pin, tooltip, look.selected);
      pins.set(id, { pin, tooltip, selected: look.selected });
    },
    movePin(id, at) {
      pinAt(id)?.pin.setLatLng(toLeaflet(at));
    },
    setTooltip(id, tooltip) {
      const shown = pinAt(id);
      if (!shown) return;
      shown.pin.setTooltipContent(tooltipContent(tooltip));
      shown.tooltip = tooltip;
      describePin(shown.pin, tooltip, shown.selected);
    },
    setIcon(id, look) {
      const shown = pinAt(id);
      if (!shown) return;
      shown.pin.setIcon(leafletIcon(look.icon, "delivery-map__pin"));
      shown.pin.setZIndexOffset(look.zOffset);
      shown.selected = look.selected;
      describePin(shown.pin, shown.tooltip, shown.selected);
    },
    removePin(id) {
      pinAt(id)?.pin.remove();
      pins.delete(id);
    },
    placeStore(at, look) {
      if (storePin) {
        storePin.setLatLng(toLeaflet(at));
        return;
      }
      storePin = marker(toLeaflet(at), {
        icon: leafletIcon(look.icon, "delivery-map__store"),
        zIndexOffset: look.zOffset,
        interactive: false,
        keyboard: false,
      }).addTo(map);
    },
    fitBounds(points, options) {
      map.fitBounds(latLngBounds(points.map(toLeaflet)), {
        padding: [options.paddingPx, options.paddingPx],
        maxZoom: options.maxZoom,
      });
    },
  };

  return {
    map,
    adapter,
    destroy() {
      resizes?.disconnect();
      releaseLinks();
      map.remove();
      pins.clear();
      storePin = null;
    },
  };
}
