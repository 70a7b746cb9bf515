import { expect, test } from "@playwright/test";
import { apiUrl, demoAccount, sandboxToken } from "../support/accounts";
import { Courier } from "../support/courier";
import { DesktopHarness } from "../support/desktop";
import {
  bodyHas,
  keepScreenshot,
  press,
  signInOnDesktop,
  waitAndPress,
} from "../support/desktop-console";
import { StoreDesk } from "../support/store-api";
import { startTileServer, tilePort, type TileServer } from "../support/tile-server";

// Building and sending out a route in the real window, beside the map drawn from the loopback
// tile server (the program embeds a UI built with VITE_MAP_TILE_URL pointing there).

const ROUTES_STORE = 4;
const harness = new DesktopHarness();
let tiles: TileServer;

test.describe.serial("routes in the desktop window", () => {
  test.beforeAll(async () => {
    tiles = await startTileServer();
    await harness.start();
  });
  test.afterAll(async () => {
    await harness.stop();
    await tiles?.close();
  });

  test("a route is built with the courier picker and forced out, beside the map's tiles", async () => {
    test.setTimeout(120_000);
    const owner = demoAccount("OWNER", ROUTES_STORE);
    const desk = await StoreDesk.signIn(apiUrl(), owner, sandboxToken());
    const shiftId = await desk.openShift();
    const courier = await Courier.signIn(apiUrl(), demoAccount("MOTOBOY", ROUTES_STORE));
    await desk.schedule(shiftId, courier.id);
    const first = await desk.receiveIfoodOrder({
      displayId: "9501",
      streetName: "Rua Barão de Jambeiro",
      streetNumber: "40",
      latitude: -23.0281,
      longitude: -45.5572,
    });
    await desk.receiveIfoodOrder({
      displayId: "9502",
      streetName: "Rua Barão de Jambeiro",
      streetNumber: "310",
      latitude: -23.0296,
      longitude: -45.5531,
    });
    // Stays pending, so the map keeps a pin in the picture.
    await desk.receiveIfoodOrder({
      displayId: "9503",
      streetName: "Avenida Tiradentes",
      streetNumber: "88",
      latitude: -23.0235,
      longitude: -45.5519,
    });

    const session = await harness.openProgram();
    try {
      await signInOnDesktop(session, owner);
      await session.waitFor(bodyHas("Conectado"), "the open-shift console", 30_000);

      await waitAndPress(session, "input[type=checkbox]", "Selecionar #9501");
      await press(session, "input[type=checkbox]", "Selecionar #9502");
      await waitAndPress(session, "button", "Atribuir rota (2)");
      await waitAndPress(session, '[aria-label="Escolha o motoboy"] button', courier.name);
      await session.waitFor(bodyHas("Aguardando despacho"), "the waiting route");

      await waitAndPress(session, "button", `Menu da rota de ${courier.name}`);
      await waitAndPress(session, '[role="menuitem"]', "Forçar despacho");
      await waitAndPress(session, '[role="alertdialog"] button', "Forçar despacho");
      await session.waitFor(
        `const card = document.querySelector(${JSON.stringify(`section[aria-label="Rota de ${courier.name}"]`)});
         return Boolean(card && card.textContent.includes("saiu às") && card.textContent.includes("9502"));`,
        "the route out, in the routes column",
      );
      const route = await courier.routeWith(first.id);
      expect(route.status).toBe("DISPATCHED");

      // The map: tiles from the loopback server, drawn, and the pending order's pin.
      await session.waitFor(
        `const prefix = "http://127.0.0.1:${tilePort}/";
         const drawn = [...document.querySelectorAll(".leaflet-container img.leaflet-tile-loaded")];
         return drawn.length > 0 && drawn.every((img) => img.src.startsWith(prefix) && img.naturalWidth === 256);`,
        `map tiles from 127.0.0.1:${tilePort} (is the embedded UI built with VITE_MAP_TILE_URL?)`,
      );
      expect(tiles.count()).toBeGreaterThan(0);
      await session.waitFor(
        `return document.querySelectorAll(".leaflet-container .delivery-map__pin").length === 1;`,
        "the pending order's pin alone on the map",
      );

      await keepScreenshot(session, "desktop-routes-and-map.png", "routes and map");
    } finally {
      await session.end();
    }
  });
});
