import { act, render } from "@testing-library/react";
import { StrictMode } from "react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { DeliveryMap, type DeliveryMapProps } from "./DeliveryMap";
import type { LeafletView } from "./leafletView";
import type { MapOrder } from "./mapOrders";

// The real Leaflet view, watched so a test can read the zoom and centre it ended at.
const views = vi.hoisted(() => ({ made: [] as LeafletView[] }));
vi.mock("./leafletView", async (importOriginal) => {
  const real = await importOriginal<typeof import("./leafletView")>();
  return {
    ...real,
    createLeafletView: (...args: Parameters<typeof real.createLeafletView>) => {
      const view = real.createLeafletView(...args);
      views.made.push(view);
      return view;
    },
  };
});

const latestView = () => {
  const view = views.made.at(-1);
  if (!view) throw new Error("no map was made");
  return view;
};

function order(id: string, overrides: Partial<MapOrder> = {}): MapOrder {
  return {
    id,
    displayId: id.toUpperCase(),
    streetName: "Rua Quatro de Março",
    streetNumber: "10",
    latitude: -23.02,
    longitude: -45.55,
    approximate: false,
    selected: false,
    neighborhood: "Centro",
    ...overrides,
  };
}

const baseProps: DeliveryMapProps = {
  orders: [],
  storeLatitude: null,
  storeLongitude: null,
  fitKey: "shift-1",
  onSelect: () => undefined,
};

beforeEach(() => {
  views.made = [];
  // jsdom lays nothing out; Leaflet reads its container's size from these.
  vi.spyOn(HTMLElement.prototype, "clientWidth", "get").mockReturnValue(800);
  vi.spyOn(HTMLElement.prototype, "clientHeight", "get").mockReturnValue(600);
});

const pins = (root: HTMLElement) => [...root.querySelectorAll<HTMLElement>(".delivery-map__pin")];

describe("DeliveryMap", () => {
  it("shows OpenStreetMap's tiles, the located orders and the store", () => {
    const { container } = render(
      <DeliveryMap
        {...baseProps}
        orders={[order("a"), order("b", { latitude: null })]}
        storeLatitude={-23.0265}
        storeLongitude={-45.5551}
      />,
    );
    const tile = container.querySelector<HTMLImageElement>("img.leaflet-tile");
    expect(tile?.src).toMatch(/^https:\/\/[abc]\.tile\.openstreetmap\.org\/\d+\/\d+\/\d+\.png$/);
    expect(pins(container).map((pin) => pin.getAttribute("aria-label"))).toEqual([
      "#A Rua Quatro de Março, 10",
    ]);
    expect(container.querySelectorAll(".delivery-map__store")).toHaveLength(1);
  });

  it("updates pins in place and sends clicks to the latest callback", () => {
    const first = vi.fn();
    const latest = vi.fn();
    const { container, rerender } = render(
      <DeliveryMap {...baseProps} orders={[order("a"), order("b")]} onSelect={first} />,
    );
    const before = pins(container);

    rerender(
      <DeliveryMap
        {...baseProps}
        orders={[order("a", { selected: true }), order("b", { streetNumber: "12" })]}
        onSelect={latest}
      />,
    );
    expect(pins(container)).toEqual(before);
    expect(before.map((pin) => pin.getAttribute("aria-pressed"))).toEqual(["true", "false"]);
    expect(before[1]?.getAttribute("aria-label")).toBe("#B Rua Quatro de Março, 12");

    act(() => before[0]?.click());
    expect(latest).toHaveBeenCalledWith("a");
    expect(first).not.toHaveBeenCalled();
  });

  it("frames the view when the first located order arrives, and not again for that shift", () => {
    const store = { storeLatitude: -23.0265, storeLongitude: -45.5551 };
    const { rerender } = render(<DeliveryMap {...baseProps} {...store} />);
    const view = latestView();
    expect(view.map.getZoom()).toBe(13);

    const near = order("a", { latitude: -23.027, longitude: -45.556 });
    rerender(<DeliveryMap {...baseProps} {...store} orders={[near]} />);
    expect(view.map.getZoom()).toBe(15);
    const framed = view.map.getCenter();

    rerender(
      <DeliveryMap {...baseProps} {...store} orders={[near, order("far", { latitude: -23.3 })]} />,
    );
    expect(view.map.getCenter()).toEqual(framed);

    rerender(
      <DeliveryMap
        {...baseProps}
        {...store}
        fitKey="shift-2"
        orders={[order("far", { latitude: -23.3 })]}
      />,
    );
    expect(view.map.getCenter()).not.toEqual(framed);
  });

  it("builds one map even when mounted twice in a row, and removes it when unmounted", () => {
    const { container, unmount } = render(
      <StrictMode>
        <DeliveryMap {...baseProps} orders={[order("a")]} />
      </StrictMode>,
    );
    expect(container.querySelectorAll(".leaflet-map-pane")).toHaveLength(1);
    expect(pins(container)).toHaveLength(1);

    const view = latestView();
    const remove = vi.spyOn(view.map, "remove");
    unmount();
    expect(remove).toHaveBeenCalledTimes(1);
  });
});
