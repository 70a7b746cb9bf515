import { expect, test, type Page } from "@playwright/test";
import { cardCheckbox, pendingPanel, signInToConsole } from "../support/console-page";
import { startOwnConsole, type OwnConsole } from "../support/own-console";
import { StoreDesk } from "../support/store-api";
import { startTileServer, tilePort, type TileServer } from "../support/tile-server";

// The dashboard's map pane over the loopback tile server: the tiles it draws come from there, a
// pin stands for each located order, and clicking a pin selects its order for the next route.
// The UI build under test carries VITE_MAP_TILE_URL=http://127.0.0.1:<tile port>/{z}/{x}/{y}.png.

let own: OwnConsole;
let desk: StoreDesk;
let tiles: TileServer;

test.beforeAll(async () => {
  tiles = await startTileServer();
  own = await startOwnConsole(64);
  desk = await StoreDesk.signIn(own.apiUrl, own.account("OWNER"), own.sandboxToken);
  await desk.openShift();
});

test.afterAll(async () => {
  await own?.stop();
  await tiles?.close();
});

const mapPane = (page: Page) => page.locator(".leaflet-container");
const pin = (page: Page, tooltip: string) =>
  mapPane(page).locator(`.delivery-map__pin[aria-label="${tooltip}"]`);

test("the map draws the loopback tiles and a pin click selects its order", async ({ page }) => {
  await desk.receiveIfoodOrder({
    displayId: "9101",
    streetName: "Rua Barão de Jambeiro",
    streetNumber: "210",
    latitude: -23.0301,
    longitude: -45.5592,
  });
  await desk.receiveIfoodOrder({
    displayId: "9102",
    streetName: "Avenida Tiradentes",
    streetNumber: "15",
    latitude: -23.0222,
    longitude: -45.5503,
  });
  // Without coordinates there is nothing to place on the map.
  await desk.receiveIfoodOrder({
    displayId: "9103",
    streetName: "Rua Sem Mapa",
    streetNumber: "1",
  });
  tiles.reset();
  await signInToConsole(page, own.uiUrl, own.account("OWNER"));

  await expect(mapPane(page)).toBeVisible();
  await expect
    .poll(() => tiles.count(), {
      message: `tiles asked of 127.0.0.1:${tilePort} (is the UI built with VITE_MAP_TILE_URL?)`,
    })
    .toBeGreaterThan(0);
  const drawn = mapPane(page).locator("img.leaflet-tile-loaded");
  await expect(drawn.first()).toBeVisible();
  // Framing the pins changes the zoom, and Leaflet blanks each tile it takes away: a tile found a
  // moment before may be off the page, blank, when it is read. Only the tiles still drawn count.
  await expect(async () => {
    const sources = await drawn.evaluateAll((images) =>
      images
        .filter((image) => image.isConnected)
        .map((image) => [
          (image as HTMLImageElement).src,
          (image as HTMLImageElement).naturalWidth,
        ]),
    );
    expect(sources.length).toBeGreaterThan(0);
    for (const [source, width] of sources) {
      expect(String(source)).toMatch(
        new RegExp(`^http://127\\.0\\.0\\.1:${tilePort}/\\d+/\\d+/\\d+\\.png$`),
      );
      expect(width).toBe(256);
    }
  }).toPass({ timeout: 10_000 });

  const first = pin(page, "#9101 Rua Barão de Jambeiro, 210");
  await expect(first).toBeVisible();
  await expect(pin(page, "#9102 Avenida Tiradentes, 15")).toBeVisible();
  await expect(mapPane(page).locator(".delivery-map__pin")).toHaveCount(2);
  await expect(first).toHaveAttribute("aria-pressed", "false");

  await first.click();
  await expect(cardCheckbox(page, "9101")).toBeChecked();
  await expect(cardCheckbox(page, "9102")).not.toBeChecked();
  await expect(first).toHaveAttribute("aria-pressed", "true");
  await expect(first.locator('path[fill="#ff6900"]')).toHaveCount(1);
  await expect(pendingPanel(page).getByRole("button", { name: "Atribuir rota (1)" })).toBeVisible();

  // A second click unselects it, as a second click on the card would.
  await first.click();
  await expect(cardCheckbox(page, "9101")).not.toBeChecked();
  await expect(first).toHaveAttribute("aria-pressed", "false");
  await expect(first.locator('path[fill="#2b7fff"]')).toHaveCount(1);
});
