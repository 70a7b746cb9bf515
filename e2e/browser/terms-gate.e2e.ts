import { expect, test, type Page } from "@playwright/test";
import { apiRequest, signInAccount } from "../support/api-request";
import { startOwnConsole, type OwnConsole } from "../support/own-console";
import {
  expectConsole,
  openSettingsFromDashboard,
  openTermsReader,
  otherComputer,
  settingsCard,
  signInToDashboard,
  submitSignIn,
  TERMS_TITLE,
} from "../support/settings-page";

// The data-use terms in front of the console: a store whose owner has not accepted them yet.
// Its cashier works meanwhile; the owner's first sign-in stops at the terms until they are
// accepted, and from then on signing in goes straight to the console.

const STORE_NAME = "Zumbra Demo Taubaté";
const ACCEPTANCE_LINE = `Li e aceito este termo em nome de ${STORE_NAME}.`;

interface StoreTerms {
  version: string;
  acceptedVersion: string | null;
  acceptedAt: string | null;
  acceptedByName: string | null;
}

let own: OwnConsole;

test.beforeAll(async () => {
  own = await startOwnConsole(68, [], { termsAccepted: false });
});

test.afterAll(async () => {
  await own?.stop();
});

async function storeTerms(): Promise<StoreTerms> {
  const owner = await signInAccount(own.apiUrl, own.account("OWNER"));
  return apiRequest<StoreTerms>(own.apiUrl, owner.accessToken, "GET", "/store/terms");
}

/** "DD/MM/YYYY às HH:MM" in this computer's time, as the settings card writes a moment. */
function localDateAndTime(iso: string): string {
  const at = new Date(iso);
  const two = (n: number) => String(n).padStart(2, "0");
  return (
    `${two(at.getDate())}/${two(at.getMonth() + 1)}/${at.getFullYear()}` +
    ` às ${two(at.getHours())}:${two(at.getMinutes())}`
  );
}

const acceptanceScreen = (page: Page) => page.getByRole("region", { name: TERMS_TITLE });

test.describe.serial("data-use terms not yet accepted by the owner", () => {
  test("a cashier reaches the console and the settings card says the owner has not accepted", async ({
    page,
  }) => {
    await signInToDashboard(page, own.uiUrl, own.account("CASHIER"));
    await expect(page.getByRole("heading", { name: TERMS_TITLE })).toHaveCount(0);

    await openSettingsFromDashboard(page);
    const card = settingsCard(page, "Termo de uso de dados");
    await expect(card).toContainText("O termo ainda não foi aceito pelo proprietário.");
    // Anyone may read the terms this console carries.
    const reader = await openTermsReader(page);
    await expect(
      reader.getByRole("heading", { name: "1. Quem decide e quem executa" }),
    ).toBeVisible();
    await reader.getByRole("button", { name: "Fechar" }).click();
    await expect(reader).toHaveCount(0);
  });

  test("the owner's first sign-in stops at the terms, which scroll, and Aceitar opens the console", async ({
    page,
    browser,
  }) => {
    await submitSignIn(page, own.uiUrl, own.account("OWNER"));
    const terms = acceptanceScreen(page);
    await expect(terms).toBeVisible();
    await expect(terms.getByRole("heading", { level: 1, name: TERMS_TITLE })).toBeVisible();
    await expect(terms).toContainText(
      "Para usar o Zumbra, o restaurante precisa aceitar estas regras sobre os dados de clientes e entregadores.",
    );
    // Nothing of the console is reachable behind it.
    await expect(page.getByText("Conectado", { exact: true })).toHaveCount(0);
    await expect(page.getByRole("button", { name: "Configurações", exact: true })).toHaveCount(0);

    // The text is longer than the window: its last section is reached by scrolling it.
    const lastSection = terms.getByRole("heading", { name: "6. Contato" });
    await expect(lastSection).not.toBeInViewport();
    expect(await terms.evaluate((region) => region.scrollTop)).toBe(0);
    await terms.hover();
    await page.mouse.wheel(0, 600);
    await expect.poll(() => terms.evaluate((region) => region.scrollTop)).toBeGreaterThan(0);
    await terms.focus();
    await page.keyboard.press("End");
    await expect(lastSection).toBeInViewport();

    const accept = page.getByRole("button", { name: "Aceitar", exact: true });
    await expect(accept).toBeDisabled();
    const box = page.getByRole("checkbox", { name: ACCEPTANCE_LINE });
    await box.check();
    await expect(accept).toBeEnabled();
    await accept.click();

    await expectConsole(page);
    await expect(terms).toHaveCount(0);
    const recorded = await storeTerms();
    expect(recorded).toMatchObject({
      version: "2026-10-27",
      acceptedVersion: "2026-10-27",
      acceptedByName: "Dono Demo",
    });

    // Signing in again, on another computer: straight to the console.
    const again = await otherComputer(browser);
    await signInToDashboard(again, own.uiUrl, own.account("OWNER"));
    await expect(acceptanceScreen(again)).toHaveCount(0);

    // The settings card says who accepted, when, and which version.
    await openSettingsFromDashboard(again);
    await expect(settingsCard(again, "Termo de uso de dados")).toContainText(
      `Aceito por Dono Demo em ${localDateAndTime(recorded.acceptedAt ?? "")}. Versão 2026-10-27.`,
    );
    await again.context().close();
  });

  test("the cashier's settings card now says the terms were accepted", async ({ page }) => {
    await signInToDashboard(page, own.uiUrl, own.account("CASHIER"));
    await openSettingsFromDashboard(page);
    const card = settingsCard(page, "Termo de uso de dados");
    await expect(card).toContainText(/Aceito por Dono Demo em .*\. Versão 2026-10-27\./);
    await expect(card).not.toContainText("O termo ainda não foi aceito pelo proprietário.");
  });
});
