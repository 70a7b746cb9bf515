import { expect, test } from "@playwright/test";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { apiRequest, signInAccount } from "../support/api-request";
import { startOwnConsole, type OwnConsole } from "../support/own-console";
import {
  expectSettingsPage,
  openSettingsFromDashboard,
  settingsCard,
  signInToDashboard,
} from "../support/settings-page";
import { latestCodeFor, startSmtpSink, type SmtpSink } from "../support/smtp-sink";

// The owner confirms the account's e-mail with the 6-digit code the service mails: the service
// here sends through a real SMTP server on loopback, whose mailbox the test reads.

let own: OwnConsole;
let sink: SmtpSink;
let maildir: string;

test.beforeAll(async () => {
  maildir = join(mkdtempSync(join(tmpdir(), "zumbra-e2e-mail-")), "sink");
  sink = await startSmtpSink(maildir);
  own = await startOwnConsole(73, ["--smtp-url", sink.url]);
});

test.afterAll(async () => {
  await own?.stop();
  await sink?.stop();
  if (maildir) rmSync(join(maildir, ".."), { recursive: true, force: true });
});

test("the e-mail is confirmed with the mailed code and the dashboard's mark goes away", async ({
  page,
}) => {
  const owner = own.account("OWNER");
  await signInToDashboard(page, own.uiUrl, owner);
  const mark = page.getByLabel("E-mail não confirmado");
  await expect(mark).toBeVisible();

  await openSettingsFromDashboard(page);
  const card = settingsCard(page, "E-mail");
  await expect(card).toContainText(owner.email);
  await expect(card).toContainText("E-mail não confirmado.");
  await card.getByRole("button", { name: "Enviar código" }).click();

  const dialog = page.getByRole("dialog", { name: "Confirmar e-mail" });
  await expect(dialog).toContainText(
    "Código enviado para do***@demo.zumbra.app. O código vale por 30 minutos.",
  );
  // The next code waits for the service's resend time.
  await expect(dialog.getByRole("button", { name: /^Reenviar código em \d:\d\d$/ })).toBeDisabled();
  await expect.poll(() => latestCodeFor(maildir, owner.email), { timeout: 15_000 }).not.toBeNull();
  const code = latestCodeFor(maildir, owner.email) ?? "";

  const field = dialog.getByLabel("Código", { exact: true });
  await expect(field).toBeFocused();
  const confirm = dialog.getByRole("button", { name: "Confirmar e-mail" });
  await expect(confirm).toBeDisabled();
  // Only digits are kept, six at most, shown in two groups of three.
  await field.pressSequentially(`${code.slice(0, 3)}a${code.slice(4)}9`);
  await expect(field).toHaveValue(code);
  await confirm.click();

  await expect(dialog).toContainText("E-mail confirmado.");
  await dialog.getByRole("button", { name: "Fechar" }).click();
  await expect(dialog).toHaveCount(0);
  await expect(card).toContainText("E-mail confirmado.");
  await expect(card).not.toContainText("E-mail não confirmado.");
  await expect(card.getByRole("button")).toHaveCount(0);

  const session = await signInAccount(own.apiUrl, owner);
  const status = await apiRequest<{ verified: boolean }>(
    own.apiUrl,
    session.accessToken,
    "GET",
    "/auth/email-verification",
  );
  expect(status.verified).toBe(true);

  await page.getByRole("link", { name: "Voltar ao painel" }).click();
  await expect(page.getByText("Conectado", { exact: true })).toBeVisible();
  await expect(page.getByRole("button", { name: "Configurações", exact: true })).toBeVisible();
  await expect(mark).toHaveCount(0);

  // A new page load reads the status afresh from the service.
  await page.reload();
  await expect(page.getByText("Conectado", { exact: true })).toBeVisible();
  await expect(mark).toHaveCount(0);
  await openSettingsFromDashboard(page);
  await expectSettingsPage(page);
  await expect(settingsCard(page, "E-mail")).toContainText("E-mail confirmado.");
});
