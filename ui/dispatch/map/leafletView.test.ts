import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { ShellBridge } from "../../frame/mode";
import { createLeafletView, type LeafletView } from "./leafletView";
import { orderPinIcon } from "./pinIcon";
import { STORE_ICON } from "./storeIcon";

const shell = vi.hoisted(() => ({ bridge: null as ShellBridge | null }));

vi.mock("../../frame/mode", async (importOriginal) => ({
  ...(await importOriginal<typeof import("../../frame/mode")>()),
  frameMode: () => (shell.bridge ? "shell" : "browser"),
  isShellMode: () => shell.bridge !== null,
  shellBridge: () => shell.bridge,
}));

const TILES = "http://127.0.0.1:9/{z}/{x}/{y}.png";

// jsdom lays nothing out; Leaflet reads its container's size from clientWidth/clientHeight.
function sizedContainer(width = 800, height = 600): HTMLElement {
  const container = document.createElement("div");
  Object.defineProperty(container, "clientWidth", { value: width, configurable: true });
  Object.defineProperty(container, "clientHeight", { value: height, configurable: true });
  document.body.append(container);
  return container;
}

const at = (latitude: number, longitude: number) => ({ latitude, longitude });

const look = (selected: boolean) => ({
  icon: orderPinIcon(selected),
  zOffset: selected ? 1000 : 0,
  selected,
});

let container: HTMLElement;
let view: LeafletView;

beforeEach(() => {
  container = sizedContainer();
  view = createLeafletView(container, TILES);
});

afterEach(() => {
  view.destroy();
  container.remove();
  shell.bridge = null;
});

const pinElements = () => [...container.querySelectorAll<HTMLElement>(".delivery-map__pin")];

describe("the Leaflet view", () => {
  it("starts centred on -23.0265, -45.5551 at zoom 13, with the given tiles up to zoom 19", () => {
    const centre = view.map.getCenter();
    expect([centre.lat, centre.lng, view.map.getZoom()]).toEqual([-23.0265, -45.5551, 13]);
    const tile = container.querySelector<HTMLImageElement>("img.leaflet-tile");
    expect(tile?.src).toMatch(/^http:\/\/127\.0\.0\.1:9\/13\/\d+\/\d+\.png$/);
    expect(view.map.getMaxZoom()).toBe(19);
    expect(container.querySelector(".leaflet-control-zoom")).not.toBeNull();
  });

  it("credits OpenStreetMap and nothing else", () => {
    const box = container.querySelector(".leaflet-control-attribution");
    expect(box?.textContent).toBe("© OpenStreetMap contributors");
    const link = box?.querySelector("a");
    expect(link?.getAttribute("href")).toBe("https://www.openstreetmap.org/copyright");
  });

  it("draws a pin as a toggle button that answers clicks and keeps its element", () => {
    const onClick = vi.fn();
    view.adapter.addPin(
      "a",
      { latitude: -23.02, longitude: -45.55 },
      look(false),
      "#A Rua A, 1",
      onClick,
    );
    const [pin] = pinElements();
    expect(pin?.getAttribute("aria-label")).toBe("#A Rua A, 1");
    expect(pin?.getAttribute("aria-pressed")).toBe("false");
    expect(pin?.getAttribute("role")).toBe("button");
    expect(pin?.style.width).toBe("22px");

    pin?.click();
    expect(onClick).toHaveBeenCalledTimes(1);

    view.adapter.setIcon("a", look(true));
    view.adapter.setTooltip("a", "#A Rua B, 2");
    view.adapter.movePin("a", { latitude: -23.03, longitude: -45.56 });
    expect(pinElements()).toEqual([pin]);
    expect(pin?.getAttribute("aria-pressed")).toBe("true");
    expect(pin?.getAttribute("aria-label")).toBe("#A Rua B, 2");
    expect(pin?.style.width).toBe("28px");
    expect(pin?.style.zIndex).not.toBe("");
  });

  it("shows tooltips as text, never as markup", () => {
    const text = '#A <img src=x onerror="alert(1)">\nLocalização aproximada, obtida pelo endereço.';
    view.adapter.addPin("a", { latitude: -23.02, longitude: -45.55 }, look(false), text, () => {});
    const [pin] = pinElements();
    pin?.dispatchEvent(new MouseEvent("mouseover", { bubbles: true }));
    const tooltip = container.querySelector(".delivery-map__tooltip");
    expect(tooltip?.textContent).toBe(text);
    expect(tooltip?.querySelector("img")).toBeNull();
  });

  it("puts the store under the pins, out of reach of the pointer, and moves it", () => {
    view.adapter.addPin("a", { latitude: -23.02, longitude: -45.55 }, look(false), "A", () => {});
    view.adapter.placeStore(
      { latitude: -23.0265, longitude: -45.5551 },
      { icon: STORE_ICON, zOffset: -100 },
    );
    view.adapter.placeStore(
      { latitude: -23.03, longitude: -45.56 },
      { icon: STORE_ICON, zOffset: -100 },
    );
    const stores = container.querySelectorAll<HTMLElement>(".delivery-map__store");
    expect(stores).toHaveLength(1);
    expect(stores[0]?.classList.contains("leaflet-interactive")).toBe(false);
    expect(Number(stores[0]?.style.zIndex)).toBeLessThan(Number(pinElements()[0]?.style.zIndex));
  });

  it.each([
    {
      name: "two close points at zoom 15 at most",
      points: [at(-23.02, -45.55), at(-23.0201, -45.5501)],
      zoom: 15,
    },
    { name: "a single point at zoom 15", points: [at(-23.02, -45.55)], zoom: 15 },
    {
      name: "points far apart below zoom 15",
      points: [at(-23.0, -45.5), at(-23.2, -45.9)],
      zoom: 11,
    },
  ])("fits $name", ({ points, zoom }) => {
    view.adapter.fitBounds(points, { paddingPx: 40, maxZoom: 15 });
    expect(view.map.getZoom()).toBe(zoom);
    // Every point stays at least the 40 px margin inside the 800 × 600 view.
    for (const point of points) {
      const { x, y } = view.map.latLngToContainerPoint([point.latitude, point.longitude]);
      expect(Math.min(x, y, 800 - x, 600 - y)).toBeGreaterThanOrEqual(40);
    }
  });

  it("removes pins and, when destroyed, leaves the container empty", () => {
    view.adapter.addPin("a", { latitude: -23.02, longitude: -45.55 }, look(false), "A", () => {});
    view.adapter.addPin("b", { latitude: -23.03, longitude: -45.55 }, look(false), "B", () => {});
    view.adapter.removePin("a");
    expect(pinElements()).toHaveLength(1);
    view.destroy();
    expect(container.children).toHaveLength(0);
    view = createLeafletView(container, TILES);
  });
});

describe("links in the credit", () => {
  const creditLink = () => {
    const link = container.querySelector<HTMLAnchorElement>(".leaflet-control-attribution a");
    if (!link) throw new Error("no credit link");
    return link;
  };

  it("open in a new window without opener or referrer in a browser", () => {
    const open = vi.spyOn(window, "open").mockReturnValue(null);
    const followed = creditLink().dispatchEvent(
      new MouseEvent("click", { bubbles: true, cancelable: true }),
    );
    expect(followed).toBe(false);
    expect(open).toHaveBeenCalledWith(
      "https://www.openstreetmap.org/copyright",
      "_blank",
      "noopener,noreferrer",
    );
  });

  it("go to the shell's opener in the desktop program, and its failure is ignored", async () => {
    const invoke = vi.fn(() => Promise.reject(new Error("Não foi possível abrir.")));
    shell.bridge = { label: "main", invoke };
    const open = vi.spyOn(window, "open");
    const followed = creditLink().dispatchEvent(
      new MouseEvent("click", { bubbles: true, cancelable: true }),
    );
    expect(followed).toBe(false);
    expect(invoke).toHaveBeenCalledWith("openUrl", {
      url: "https://www.openstreetmap.org/copyright",
    });
    await Promise.resolve();
    expect(open).not.toHaveBeenCalled();
  });
});
