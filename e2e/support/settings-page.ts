import { expect, type Browser, type Locator, type Page } from "@playwright/test";
import type { DemoAccount } from "./service";

// The settings page ("Configurações") as a user sees it in browser mode: signing in without
// expecting where it lands (the data-use terms may stand in front of the console), reaching the
// page from the dashboard, its cards by their titles and the dialogs that open over it.

/** Fills the sign-in card and presses "Entrar"; the caller waits for the screen that follows. */
export async function submitSignIn(page: Page, uiUrl: string, account: DemoAccount) {
  await page.goto(`${uiUrl}/login`);
  await page.getByPlaceholder("E-mail").fill(account.email);
  await page.getByPlaceholder("Senha").fill(account.password);
  await page.getByRole("button", { name: "Entrar" }).click();
}

/** The dashboard's face once the console is reached (before or after a shift is opened). */
export async function expectConsole(page: Page) {
  await expect(page).toHaveURL(/\/dashboard$/);
  await expect(page.getByText("Conectado", { exact: true })).toBeVisible();
}

/** Signs in and waits for the dispatch console. */
export async function signInToDashboard(page: Page, uiUrl: string, account: DemoAccount) {
  await submitSignIn(page, uiUrl, account);
  await expectConsole(page);
}

/** A page of its own (own storage, so its own sign-in), as another computer would be. */
export async function otherComputer(browser: Browser): Promise<Page> {
  const context = await browser.newContext();
  return context.newPage();
}

/** Goes from the dashboard to the settings page through the header's "Configurações". */
export async function openSettingsFromDashboard(page: Page) {
  await page.getByRole("button", { name: "Configurações", exact: true }).click();
  await expectSettingsPage(page);
}

/** The settings page is shown, loaded (its cards are there, not "Carregando…"). */
export async function expectSettingsPage(page: Page) {
  await expect(page).toHaveURL(/\/configuracoes$/);
  await expect(page.getByRole("heading", { name: "Configurações", exact: true })).toBeVisible();
  await expect(settingsCard(page, "Minha senha")).toBeVisible();
}

/** A card of the page by its title. */
export function settingsCard(page: Page, title: string): Locator {
  return page
    .locator(".card")
    .filter({ has: page.getByRole("heading", { name: title, exact: true }) });
}

/** The one confirmation dialog of the console, by its title. */
export function confirmation(page: Page, title: string): Locator {
  return page.getByRole("alertdialog", { name: title, exact: true });
}

/** Answers the confirmation titled `title` with its button `confirmLabel`, and waits for it to go. */
export async function confirmWith(page: Page, title: string, confirmLabel: string) {
  const dialog = confirmation(page, title);
  await dialog.getByRole("button", { name: confirmLabel, exact: true }).click();
  await expect(dialog).toHaveCount(0);
}

/** The sign-in screen a refused session is sent to, with the sentence that says why. */
export async function expectSentToSignIn(page: Page) {
  await expect(page).toHaveURL(/\/login\?sessao=expirada$/);
  await expect(page.getByText("Sessão expirada. Entre novamente.")).toBeVisible();
  await expect(page.getByRole("button", { name: "Entrar" })).toBeVisible();
}

export const TERMS_TITLE = "Termo de uso de dados do Zumbra";

/** Opens the terms reader from the settings card "Termo de uso de dados" and returns it. */
export async function openTermsReader(page: Page): Promise<Locator> {
  await settingsCard(page, "Termo de uso de dados")
    .getByRole("button", { name: "Ler termo" })
    .click();
  const reader = page.getByRole("dialog", { name: TERMS_TITLE });
  await expect(reader).toBeVisible();
  await expect(reader.getByRole("button", { name: "Fechar" })).toBeFocused();
  return reader;
}

/**
 * The row of a card's list that names `name` and holds a button `buttonName`: the innermost
 * element holding both, so a row is told apart from its neighbours with the same buttons.
 */
export function rowOf(card: Locator, name: string, buttonName: string): Locator {
  return card
    .locator("li, tr, div")
    .filter({ hasText: name })
    .filter({
      has: card.page().getByRole("button", { name: buttonName, exact: true }),
    })
    .last();
}
