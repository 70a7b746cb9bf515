import { expect, test, type Page } from "@playwright/test";
import { pendingCard, pendingPanel, signInToConsole } from "../support/console-page";
import { startOwnConsole, type OwnConsole } from "../support/own-console";
import { dialogTitled, openShiftInConsole } from "../support/shift-console";
import { SandboxIfood } from "../support/shift-marketplace";
import { StoreDesk } from "../support/store-api";

// iFood orders that arrive while the store has no shift open wait outside the console. Once the
// shift opens, their window asks what to do with each: one placed into the new shift, one
// discarded, one never confirmed by iFood placed after the operator says he accepted it in the
// Gestor, and the rest discarded all at once, which is offered only when every order left was
// confirmed in the Gestor (here, one only after iFood confirms it while the window is open).

interface HeldRecord {
  displayId: string | null;
  needsDecision: boolean;
}

let own: OwnConsole;
let desk: StoreDesk;
let ifood: SandboxIfood;

test.beforeAll(async () => {
  own = await startOwnConsole(78);
  desk = await StoreDesk.signIn(own.apiUrl, own.account("OWNER"), own.sandboxToken);
  ifood = await SandboxIfood.of(desk, own.apiUrl, own.sandboxToken);
});

test.afterAll(async () => {
  await own?.stop();
});

const heldWindow = (page: Page) => dialogTitled(page, "Pedidos do iFood fora do turno");
const heldItem = (page: Page, displayId: string) =>
  heldWindow(page).getByRole("listitem", { name: `#${displayId}`, exact: true });

async function waitingForDecision(): Promise<string[]> {
  const held = await desk.call<HeldRecord[]>("GET", "/order/held");
  return held.filter((order) => order.needsDecision).map((order) => order.displayId ?? "");
}

test("orders received with the shift closed are placed, accepted, discarded and discarded all in the new shift", async ({
  page,
}) => {
  const street = { streetName: "Rua Visconde do Rio Branco", point: "near" } as const;
  for (const [displayId, confirmed] of [
    ["9301", true],
    ["9302", true],
    ["9303", true],
    ["9304", false],
  ] as const) {
    const sent = await ifood.send({ displayId, streetNumber: displayId, confirmed, ...street });
    expect([sent.orderId, sent.heldReason]).toEqual([null, "NO_SHIFT"]);
  }
  // Unconfirmed and created three minutes ago: past the two minutes before "Já aceitei no Gestor".
  const longAgo = new Date(Date.now() - 3 * 60_000).toISOString();
  await ifood.send({
    displayId: "9305",
    streetNumber: "9305",
    confirmed: false,
    ...street,
    createdAt: longAgo,
  });

  await signInToConsole(page, own.uiUrl, own.account("OWNER"));
  const waiting = page.getByRole("region", { name: "Pedidos do iFood na espera" });
  for (const displayId of ["9301", "9302", "9303", "9304", "9305"]) {
    await expect(waiting).toContainText(`#${displayId}`);
  }

  // The window opens by itself with the shift.
  await openShiftInConsole(page);
  await expect(heldWindow(page)).toBeVisible();
  await expect(heldItem(page, "9301")).toContainText("Confirmado no iFood");
  await expect(heldItem(page, "9304")).toContainText("Aguardando confirmação no Gestor");
  await expect(heldItem(page, "9304").getByRole("button")).toHaveCount(0);
  await expect(heldWindow(page).getByRole("button", { name: "Descartar todos" })).toHaveCount(0);

  await heldItem(page, "9301").getByRole("button", { name: "Colocar nos Pendentes" }).click();
  await expect(heldItem(page, "9301")).toHaveCount(0);
  await expect(pendingCard(page, "9301")).toBeVisible();

  await heldItem(page, "9302").getByRole("button", { name: "Descartar" }).click();
  const discardOne = page.getByRole("alertdialog", { name: "Descartar o pedido #9302?" });
  await expect(discardOne).toContainText("O descarte não cancela o pedido no iFood.");
  await discardOne.getByRole("button", { name: "Descartar" }).click();
  await expect(heldItem(page, "9302")).toHaveCount(0);

  // The operator accepted #9305 in the Gestor himself; it then counts as confirmed.
  await expect(heldItem(page, "9305")).toContainText("Aguardando confirmação no Gestor");
  await heldItem(page, "9305").getByRole("button", { name: "Já aceitei no Gestor" }).click();
  const accept = page.getByRole("alertdialog", { name: "Informar aceite no Gestor?" });
  await accept.getByRole("button", { name: "Informar aceite" }).click();
  await expect(heldItem(page, "9305")).toContainText("Confirmado no iFood");
  await expect(heldItem(page, "9305")).toContainText(/Aceite informado às \d\d:\d\d/);
  await heldItem(page, "9305").getByRole("button", { name: "Colocar nos Pendentes" }).click();
  await expect(heldItem(page, "9305")).toHaveCount(0);
  await expect(pendingCard(page, "9305")).toBeVisible();
  expect(await waitingForDecision()).toEqual(expect.arrayContaining(["9303", "9304"]));
  expect(await waitingForDecision()).toHaveLength(2);

  // Put away, the window comes back from the dashboard's banner.
  await heldWindow(page).getByRole("button", { name: "Fechar" }).click();
  await expect(heldWindow(page)).toHaveCount(0);
  const banner = page
    .getByRole("status")
    .filter({ hasText: "2 pedidos do iFood recebidos com o turno fechado, aguardando decisão" });
  await banner.getByRole("button", { name: "Ver pedidos" }).click();
  await expect(heldItem(page, "9303")).toBeVisible();

  // iFood confirms the last one while the window is open: now all of them may go at once.
  await ifood.confirm("9304");
  await expect(heldItem(page, "9304")).toContainText("Confirmado no iFood");
  await heldWindow(page).getByRole("button", { name: "Descartar todos" }).click();
  const discardAll = page.getByRole("alertdialog", { name: "Descartar os 2 pedidos da lista?" });
  await discardAll.getByRole("button", { name: "Descartar todos" }).click();

  // Nothing waits any more: the window closes by itself and so does the banner.
  await expect(heldWindow(page)).toHaveCount(0);
  await expect(banner).toHaveCount(0);
  expect(await waitingForDecision()).toEqual([]);
  await expect(pendingCard(page, "9301")).toBeVisible();
  await expect(pendingCard(page, "9305")).toBeVisible();
  for (const displayId of ["9302", "9303", "9304"]) {
    await expect(pendingPanel(page)).not.toContainText(`#${displayId}`);
  }
});
