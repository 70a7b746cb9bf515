import { expect, test } from "@playwright/test";
import { ServiceRefusal, signInAccount } from "../support/api-request";
import { startOwnConsole, type OwnConsole } from "../support/own-console";
import {
  expectConsole,
  expectSentToSignIn,
  expectSettingsPage,
  openSettingsFromDashboard,
  otherComputer,
  settingsCard,
  signInToDashboard,
} from "../support/settings-page";

// The owner changes the password in "Minha senha": the computer where it was changed stays
// signed in, every other sign-in of the account ends at its next request.

const NEW_PASSWORD = "nova-senha-do-dono";

let own: OwnConsole;

test.beforeAll(async () => {
  own = await startOwnConsole(72);
});

test.afterAll(async () => {
  await own?.stop();
});

test("a changed password keeps this session and sends the owner's other session to sign in", async ({
  page,
  browser,
}) => {
  // Several sign-ins and two computers: more steps than most tests.
  test.setTimeout(120_000);
  const owner = own.account("OWNER");
  const elsewhere = await otherComputer(browser);
  await signInToDashboard(elsewhere, own.uiUrl, owner);

  await signInToDashboard(page, own.uiUrl, owner);
  await openSettingsFromDashboard(page);
  await settingsCard(page, "Minha senha").getByRole("button", { name: "Alterar senha" }).click();
  const dialog = page.getByRole("dialog", { name: "Alterar senha" });
  await expect(dialog).toContainText(
    "As sessões em outros dispositivos serão encerradas. Esta sessão será mantida.",
  );
  const current = dialog.getByLabel("Senha atual", { exact: true });
  const fresh = dialog.getByLabel("Nova senha", { exact: true });
  const again = dialog.getByLabel("Confirmação da nova senha", { exact: true });
  await expect(current).toBeFocused();

  // A wrong current password is the service's to refuse; mismatched new ones the dialog's.
  await current.fill("nao-e-esta");
  await fresh.fill(NEW_PASSWORD);
  await again.fill(NEW_PASSWORD);
  await dialog.getByRole("button", { name: "Alterar senha" }).click();
  await expect(dialog).toContainText("Senha atual incorreta.");
  await current.fill(owner.password);
  await again.fill(`${NEW_PASSWORD}x`);
  await again.press("Enter");
  await expect(dialog).toContainText("As novas senhas não coincidem.");
  await again.fill(NEW_PASSWORD);
  await again.press("Enter");

  await expect(dialog).toContainText("Senha alterada.");
  await expect(dialog).toContainText(
    "Esta sessão continua ativa. As sessões em outros dispositivos foram encerradas.",
  );
  await dialog.getByRole("button", { name: "Fechar" }).click();
  await expect(dialog).toHaveCount(0);

  // This computer goes on: reloaded, to the console and back.
  await page.reload();
  await expectSettingsPage(page);
  await page.getByRole("link", { name: "Voltar ao painel" }).click();
  await expectConsole(page);
  await page.reload();
  await expectConsole(page);
  await openSettingsFromDashboard(page);

  // The other computer's session ends at its next request.
  await elsewhere.reload();
  await expectSentToSignIn(elsewhere);
  await elsewhere.context().close();

  await expect(signInAccount(own.apiUrl, owner)).rejects.toBeInstanceOf(ServiceRefusal);
  await expect(
    signInAccount(own.apiUrl, { ...owner, password: NEW_PASSWORD }),
  ).resolves.toMatchObject({ role: "OWNER" });
});
