import { expect, type Locator, type Page } from "@playwright/test";
import type { DemoAccount } from "./service";

// The dispatch console as an operator sees it in browser mode: signing in and the regions and
// cards the tests point at, by their accessible names.

export async function signInToConsole(page: Page, uiUrl: string, account: DemoAccount) {
  await page.goto(`${uiUrl}/login`);
  await page.getByPlaceholder("E-mail").fill(account.email);
  await page.getByPlaceholder("Senha").fill(account.password);
  await page.getByRole("button", { name: "Entrar" }).click();
  await expect(page).toHaveURL(/\/dashboard$/);
  await expect(page.getByText("Conectado", { exact: true })).toBeVisible();
}

export const pendingPanel = (page: Page): Locator =>
  page.getByRole("region", { name: "Pendentes" });

/** The pending card of the order numbered `displayId` (a group's card carries its first order). */
export const pendingCard = (page: Page, displayId: string): Locator =>
  pendingPanel(page).getByRole("article", { name: `#${displayId}`, exact: true });

export const cardCheckbox = (page: Page, displayId: string): Locator =>
  pendingCard(page, displayId).getByRole("checkbox", { name: `Selecionar #${displayId}` });

/** Selects the orders in the pending list and gives them to the courier named `courierName`. */
export async function buildRoute(page: Page, displayIds: string[], courierName: string) {
  for (const displayId of displayIds) await cardCheckbox(page, displayId).check();
  await page.getByRole("button", { name: `Atribuir rota (${displayIds.length})` }).click();
  const picker = page.getByRole("dialog", { name: "Escolha o motoboy" });
  await picker.getByRole("button", { name: courierName, exact: true }).click();
  await expect(picker).toHaveCount(0);
}

/**
 * The photo viewer named `label` shows a picture of `width` pixels (the courier's upload, read
 * back through the service), then is closed.
 */
export async function expectPhotoShownThenClose(page: Page, label: string, width: number) {
  const viewer = page.getByRole("dialog", { name: label });
  const image = viewer.getByRole("img");
  await expect(image).toBeVisible();
  await expect
    .poll(() => image.evaluate((element) => (element as HTMLImageElement).naturalWidth))
    .toBe(width);
  await viewer.getByRole("button", { name: "Fechar" }).click();
  await expect(viewer).toHaveCount(0);
}
