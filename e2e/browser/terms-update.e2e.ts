import { expect, test } from "@playwright/test";
import { startOwnConsole, type OwnConsole } from "../support/own-console";
import {
  openSettingsFromDashboard,
  openTermsReader,
  settingsCard,
  signInToDashboard,
  submitSignIn,
} from "../support/settings-page";

// A service whose data-use terms in force are newer than the ones this console carries
// ("2026-10-27"): the owner is asked to update the console, and the settings reader shows no
// outdated text.

const NEWER_TERMS = "2027-03-01";

let own: OwnConsole;

test.beforeAll(async () => {
  own = await startOwnConsole(69, ["--data-terms-version", NEWER_TERMS], { termsAccepted: false });
});

test.afterAll(async () => {
  await own?.stop();
});

test("the owner is asked to update the console and may only leave", async ({ page }) => {
  await submitSignIn(page, own.uiUrl, own.account("OWNER"));
  await expect(page.getByRole("heading", { name: "Atualização necessária" })).toBeVisible();
  await expect(
    page.getByText(
      "Esta versão do painel não tem o termo de uso de dados em vigor. Atualize o painel para continuar.",
    ),
  ).toBeVisible();
  // A browser has no update to install: there is nothing to accept either.
  await expect(page.getByRole("button", { name: "Atualizar agora" })).toHaveCount(0);
  await expect(page.getByRole("checkbox")).toHaveCount(0);
  await expect(page.getByRole("button", { name: "Aceitar", exact: true })).toHaveCount(0);
  await expect(page.getByText("Conectado", { exact: true })).toHaveCount(0);

  await page.getByRole("button", { name: "Sair", exact: true }).click();
  await expect(page).toHaveURL(/\/login$/);
  await expect(page.getByRole("button", { name: "Entrar" })).toBeVisible();
});

test("the settings reader says the console must be updated instead of showing the text", async ({
  page,
}) => {
  await signInToDashboard(page, own.uiUrl, own.account("CASHIER"));
  await openSettingsFromDashboard(page);
  await expect(settingsCard(page, "Termo de uso de dados")).toContainText(
    "O termo ainda não foi aceito pelo proprietário.",
  );
  const reader = await openTermsReader(page);
  await expect(reader).toContainText(
    "Esta versão do painel não tem o termo de uso de dados em vigor. Atualize o painel para ler o termo.",
  );
  await expect(reader.getByRole("heading", { name: "1. Quem decide e quem executa" })).toHaveCount(
    0,
  );
  await expect(reader).not.toContainText("Para usar o Zumbra, o restaurante precisa aceitar");
});
