import { beforeEach, describe, expect, it, vi } from "vitest";
import type { FitOptions, LatLng, MapAdapter, PinLook, StoreLook } from "./mapAdapter";
import type { MapOrder } from "./mapOrders";
import { PIN_RADIUS, SELECTED_PIN_RADIUS } from "./pinIcon";
import { STORE_ICON } from "./storeIcon";
import { emptyPinsMemory, updatePins, type MapInputs, type PinsMemory } from "./updatePins";

/** A map that remembers its pins and every call made to it. */
class FakeMap implements MapAdapter {
  calls: string[] = [];
  pins = new Map<string, { at: LatLng; look: PinLook; tooltip: string; click: () => void }>();
  store: { at: LatLng; look: StoreLook } | null = null;
  fits: { points: LatLng[]; options: FitOptions }[] = [];

  addPin(id: string, at: LatLng, look: PinLook, tooltip: string, onClick: () => void) {
    this.calls.push(`add ${id}`);
    this.pins.set(id, { at, look, tooltip, click: onClick });
  }
  movePin(id: string, at: LatLng) {
    this.calls.push(`move ${id}`);
    this.pin(id).at = at;
  }
  setTooltip(id: string, tooltip: string) {
    this.calls.push(`tooltip ${id}`);
    this.pin(id).tooltip = tooltip;
  }
  setIcon(id: string, look: PinLook) {
    this.calls.push(`icon ${id}`);
    this.pin(id).look = look;
  }
  removePin(id: string) {
    this.calls.push(`remove ${id}`);
    this.pins.delete(id);
  }
  placeStore(at: LatLng, look: StoreLook) {
    this.calls.push("store");
    this.store = { at, look };
  }
  fitBounds(points: LatLng[], options: FitOptions) {
    this.calls.push("fit");
    this.fits.push({ points, options });
  }
  pin(id: string) {
    const pin = this.pins.get(id);
    if (!pin) throw new Error(`no pin ${id}`);
    return pin;
  }
  takeCalls() {
    const calls = this.calls;
    this.calls = [];
    return calls;
  }
}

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

const STORE = { latitude: -23.0265, longitude: -45.5551 };

let map: FakeMap;
let memory: PinsMemory;
function show(inputs: Partial<MapInputs>) {
  updatePins(map, memory, {
    orders: [],
    storeLatitude: null,
    storeLongitude: null,
    fitKey: "shift-1",
    onSelect: () => undefined,
    ...inputs,
  });
}

beforeEach(() => {
  map = new FakeMap();
  memory = emptyPinsMemory();
});

describe("order pins", () => {
  it("gives each located order a pin with its text, icon and stacking", () => {
    show({
      orders: [
        order("a", { latitude: -23.01, longitude: -45.51 }),
        order("b", { selected: true, approximate: true }),
        order("c", { latitude: null }),
        order("d", { longitude: null }),
      ],
    });
    expect([...map.pins.keys()]).toEqual(["a", "b"]);
    expect(map.pin("a")).toMatchObject({
      at: { latitude: -23.01, longitude: -45.51 },
      tooltip: "#A Rua Quatro de Março, 10",
      look: { zOffset: 0, selected: false, icon: { width: 2 * PIN_RADIUS } },
    });
    expect(map.pin("b")).toMatchObject({
      tooltip: "#B Rua Quatro de Março, 10\nLocalização aproximada, obtida pelo endereço.",
      look: { zOffset: 1000, selected: true, icon: { width: 2 * SELECTED_PIN_RADIUS } },
    });
    expect(map.pin("b").look.icon.html).toContain("#ff6900");
  });

  it("touches nothing when nothing changed", () => {
    const orders = [order("a"), order("b", { selected: true })];
    show({ orders });
    map.takeCalls();
    show({ orders: orders.map((shown) => ({ ...shown })) });
    expect(map.takeCalls()).toEqual([]);
  });

  it.each([
    { change: { latitude: -23.1 }, calls: ["move a"] },
    { change: { streetNumber: "12" }, calls: ["tooltip a"] },
    { change: { displayId: null }, calls: ["tooltip a"] },
    { change: { approximate: true }, calls: ["tooltip a"] },
    { change: { selected: true }, calls: ["icon a"] },
    { change: { neighborhood: "Vila Nova" }, calls: [] },
    {
      change: { latitude: -23.1, streetName: "Rua B", selected: true },
      calls: ["move a", "tooltip a", "icon a"],
    },
  ])("updates a pin in place when $change", ({ change, calls }) => {
    show({ orders: [order("a")] });
    const click = map.pin("a").click;
    map.takeCalls();
    show({ orders: [order("a", change)] });
    expect(map.takeCalls()).toEqual(calls);
    expect(map.pin("a").click).toBe(click);
  });

  it("enlarges a selected pin and raises it, and undoes both when unselected", () => {
    show({ orders: [order("a")] });
    show({ orders: [order("a", { selected: true })] });
    expect(map.pin("a").look).toMatchObject({ zOffset: 1000, icon: { width: 28 } });
    show({ orders: [order("a")] });
    expect(map.pin("a").look).toMatchObject({ zOffset: 0, icon: { width: 22 } });
    expect(map.pin("a").look.icon.html).toContain("#2b7fff");
  });

  it.each([
    { name: "left the list", next: [order("b")] },
    { name: "lost its coordinates", next: [order("a", { latitude: null }), order("b")] },
  ])("removes the pin of an order that $name", ({ next }) => {
    show({ orders: [order("a"), order("b")] });
    map.takeCalls();
    show({ orders: next });
    expect(map.takeCalls()).toEqual(["remove a"]);
    expect([...map.pins.keys()]).toEqual(["b"]);
  });

  it("removes the pin of an order that left while another arrived, as many pins as before", () => {
    show({ orders: [order("a"), order("b")] });
    map.takeCalls();
    show({ orders: [order("b"), order("c")] });
    expect(map.takeCalls()).toEqual(["add c", "remove a"]);
    expect([...map.pins.keys()]).toEqual(["b", "c"]);
  });

  it("gives a removed order a new pin when it comes back", () => {
    show({ orders: [order("a")] });
    show({ orders: [] });
    map.takeCalls();
    show({ orders: [order("a")] });
    expect(map.takeCalls()).toEqual(["add a"]);
  });

  it("sends a click to the latest selection callback", () => {
    const first = vi.fn();
    const latest = vi.fn();
    show({ orders: [order("a")], onSelect: first });
    show({ orders: [order("a")], onSelect: latest });
    map.pin("a").click();
    expect(first).not.toHaveBeenCalled();
    expect(latest).toHaveBeenCalledWith("a");
  });
});

describe("the store pin", () => {
  it("is placed under the order pins, moved, and stays when the position goes unknown", () => {
    show({ storeLatitude: STORE.latitude, storeLongitude: STORE.longitude });
    expect(map.store).toEqual({ at: STORE, look: { icon: STORE_ICON, zOffset: -100 } });
    map.takeCalls();

    show({ storeLatitude: STORE.latitude, storeLongitude: STORE.longitude });
    expect(map.takeCalls()).toEqual([]);

    show({ storeLatitude: -23.1, storeLongitude: -45.6 });
    expect(map.store?.at).toEqual({ latitude: -23.1, longitude: -45.6 });

    show({ storeLatitude: null, storeLongitude: null });
    show({ storeLatitude: -23.2, storeLongitude: null });
    expect(map.store?.at).toEqual({ latitude: -23.1, longitude: -45.6 });
  });
});

describe("framing", () => {
  const store = { storeLatitude: STORE.latitude, storeLongitude: STORE.longitude };

  it("waits for the first located order, then frames every located order and the store", () => {
    show({ ...store });
    show({ ...store, orders: [order("a", { latitude: null })] });
    expect(map.fits).toEqual([]);

    const located = order("b", { latitude: -23.05, longitude: -45.5 });
    show({ ...store, orders: [order("a", { latitude: null }), located] });
    expect(map.fits).toEqual([
      {
        points: [{ latitude: -23.05, longitude: -45.5 }, STORE],
        options: { paddingPx: 40, maxZoom: 15 },
      },
    ]);
  });

  it("frames once per fit key: later orders, moves and selections leave the view alone", () => {
    show({ orders: [order("a")] });
    show({ orders: [order("a"), order("b", { latitude: -23.3 })] });
    show({ orders: [order("a", { selected: true, latitude: -23.4 })], ...store });
    expect(map.fits).toHaveLength(1);
    expect(map.fits[0]?.points).toEqual([{ latitude: -23.02, longitude: -45.55 }]);
  });

  it("frames again for a new fit key, once it has a located order", () => {
    show({ orders: [order("a")], fitKey: "shift-1" });
    show({ orders: [], fitKey: "shift-2" });
    expect(map.fits).toHaveLength(1);
    show({ orders: [order("z", { longitude: -45.7 })], fitKey: "shift-2" });
    show({ orders: [order("z", { longitude: -45.7 })], fitKey: "shift-2" });
    expect(map.fits).toHaveLength(2);
    expect(map.fits[1]?.points).toEqual([{ latitude: -23.02, longitude: -45.7 }]);
  });

  it("places the pins before framing them", () => {
    show({ orders: [order("a")], ...store });
    expect(map.takeCalls()).toEqual(["store", "add a", "fit"]);
  });
});
