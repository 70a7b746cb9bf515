import { expect, test } from "@playwright/test";
import { signInAccount } from "../support/api-request";
import { startOwnConsole, type OwnConsole } from "../support/own-console";
import {
  openSettingsFromDashboard,
  settingsCard,
  signInToDashboard,
} from "../support/settings-page";
import { storedUserReports } from "../support/stored-reports";

// "Sugestão ou reclamação": what the user writes reaches the service with the support trail (the
// screens and windows the user went through, the requests that failed), and support reads it
// back from the service's database.

const SUGGESTION = "Seria bom ver o total de entregas do turno no topo do painel.";

let own: OwnConsole;

test.beforeAll(async () => {
  own = await startOwnConsole(74);
});

test.afterAll(async () => {
  await own?.stop();
});

test("a suggestion reaches the service with the user's last steps and failed requests", async ({
  page,
}) => {
  const owner = own.account("OWNER");
  const signedIn = await signInAccount(own.apiUrl, owner);
  await signInToDashboard(page, own.uiUrl, owner);
  await openSettingsFromDashboard(page);

  // Something that fails first, so the trail has a failed request to carry.
  await settingsCard(page, "Minha senha").getByRole("button", { name: "Alterar senha" }).click();
  const password = page.getByRole("dialog", { name: "Alterar senha" });
  await password.getByLabel("Senha atual", { exact: true }).fill("nao-e-esta");
  await password.getByLabel("Nova senha", { exact: true }).fill("qualquer-senha-nova");
  await password
    .getByLabel("Confirmação da nova senha", { exact: true })
    .fill("qualquer-senha-nova");
  await password.getByRole("button", { name: "Alterar senha" }).click();
  await expect(password).toContainText("Senha atual incorreta.");
  await password.getByRole("button", { name: "Cancelar" }).click();
  await expect(password).toHaveCount(0);

  await page.getByRole("button", { name: "Sugestão ou reclamação" }).click();
  const dialog = page.getByRole("dialog", { name: "Sugestão ou reclamação" });
  const send = dialog.getByRole("button", { name: "Enviar", exact: true });
  await expect(send).toBeDisabled();
  await dialog.getByRole("radio", { name: "Tenho uma sugestão" }).check();
  const text = dialog.getByLabel("Conte sua ideia");
  await text.fill("   ");
  await expect(send).toBeDisabled();
  await text.fill(SUGGESTION);
  await expect(dialog).toContainText(`${SUGGESTION.length}/500`);
  await send.click();
  await expect(dialog).toContainText("Enviado. Obrigado!");
  await dialog.getByRole("button", { name: "Fechar" }).click();
  await expect(dialog).toHaveCount(0);

  const reports = storedUserReports(own.apiUrl).filter((report) => report.kind === "suggestion");
  expect(reports).toHaveLength(1);
  const [report] = reports;
  expect(report).toMatchObject({
    kind: "suggestion",
    userId: signedIn.userId,
    storeId: signedIn.storeId,
    body: {
      kind: "suggestion",
      message: SUGGESTION,
      app: "painel",
      screen: "Configurações",
      pendingQueue: 0,
    },
  });
  expect(report?.body.version).toMatch(/^\d+\.\d+\.\d+/);
  // The trail, oldest first: the screens, then the windows opened on the settings page.
  const steps = report?.body.steps.map((step) => step.name) ?? [];
  expect(steps).toEqual(
    expect.arrayContaining(["Painel", "Configurações", "Janela: Alterar senha"]),
  );
  expect(steps.indexOf("Painel")).toBeLessThan(steps.indexOf("Configurações"));
  expect(steps.indexOf("Configurações")).toBeLessThan(steps.indexOf("Janela: Alterar senha"));
  expect(steps[steps.length - 1]).toBe("Janela: Sugestão ou reclamação");
  for (const step of report?.body.steps ?? []) expect(Date.parse(step.at)).not.toBeNaN();
  expect(report?.body.errors).toContainEqual(
    expect.objectContaining({ method: "PATCH", path: "/auth/password", status: 400 }),
  );
});

test("a problem may be sent without a text", async ({ page }) => {
  await signInToDashboard(page, own.uiUrl, own.account("OWNER"));
  await openSettingsFromDashboard(page);
  await page.getByRole("button", { name: "Sugestão ou reclamação" }).click();
  const dialog = page.getByRole("dialog", { name: "Sugestão ou reclamação" });
  await dialog.getByRole("radio", { name: "Algo deu errado" }).check();
  await expect(dialog).toContainText("Conte o que aconteceu");
  await expect(dialog).toContainText("(opcional)");
  await dialog.getByRole("button", { name: "Enviar", exact: true }).click();
  await expect(dialog).toContainText("Enviado. Obrigado!");

  const problems = storedUserReports(own.apiUrl).filter((report) => report.kind === "problem");
  expect(problems).toHaveLength(1);
  expect(problems[0]?.body).toMatchObject({
    kind: "problem",
    message: "",
    screen: "Configurações",
  });
});
