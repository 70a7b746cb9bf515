import { expect, test } from "@playwright/test";
import { apiUrl, demoAccount, uiUrl } from "../support/accounts";
import { latestCodeFor } from "../support/smtp-sink";

const maildir = (): string => process.env.ZUMBRA_E2E_MAILDIR ?? "";

async function signInOverApi(email: string, password: string): Promise<Response> {
  return fetch(`${apiUrl()}/auth/login`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify({ email, password }),
  });
}

test.describe("password reset in browser mode", () => {
  test("a forgotten password is replaced with the code from the e-mail", async ({ page }) => {
    const owner = demoAccount("OWNER", 2);
    const otherDevice = (await (await signInOverApi(owner.email, owner.password)).json()) as {
      refreshToken: string;
    };

    await page.goto(`${uiUrl()}/login`);
    await page.getByRole("link", { name: "Esqueci a senha" }).click();
    await expect(page.getByRole("heading", { name: "Esqueci a senha" })).toBeVisible();
    await page.getByLabel("E-mail").fill(owner.email);
    await page.getByRole("button", { name: "Enviar código" }).click();

    await expect(page.getByRole("heading", { name: "Código de verificação" })).toBeVisible();
    // The resend wait counts down from 1:00.
    const resend = page.getByRole("button", { name: /Reenviar código em 0:5\d|1:00/ });
    await expect(resend).toBeDisabled();

    await expect
      .poll(() => latestCodeFor(maildir(), owner.email), { timeout: 15_000 })
      .not.toBeNull();
    const code = latestCodeFor(maildir(), owner.email) ?? "";
    await page.getByLabel("Código").fill(`x${code.replace(" ", "")}99`);
    await expect(page.getByLabel("Código")).toHaveValue(code);
    await page.getByRole("button", { name: "Continuar" }).click();

    await expect(page.getByRole("heading", { name: "Nova senha" })).toBeVisible();
    await page.getByLabel("Nova senha", { exact: true }).fill("curta");
    await page.getByLabel("Confirmação da nova senha").fill("curta");
    await page.getByRole("button", { name: "Redefinir senha" }).click();
    await expect(page.getByRole("alert")).toHaveText(
      "A nova senha deve ter no mínimo 8 caracteres.",
    );
    await page.getByLabel("Nova senha", { exact: true }).fill("senha-nova-da-loja");
    await page.getByLabel("Confirmação da nova senha").fill("senha-nova-da-loja");
    await page.getByRole("button", { name: "Redefinir senha" }).click();

    await expect(page.getByRole("heading", { name: "Senha redefinida" })).toBeVisible();
    await page.getByRole("button", { name: "Entrar" }).click();
    await expect(page).toHaveURL(/\/login$/);
    await expect(page.getByPlaceholder("E-mail")).toHaveValue(owner.email);

    expect((await signInOverApi(owner.email, owner.password)).status).toBe(401);
    const renewal = await fetch(`${apiUrl()}/auth/refresh`, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ refreshToken: otherDevice.refreshToken }),
    });
    expect(renewal.status).toBe(401);

    await page.getByPlaceholder("Senha").fill("senha-nova-da-loja");
    await page.getByRole("button", { name: "Entrar" }).click();
    await expect(page).toHaveURL(/\/dashboard$/);
  });
});

test.describe("automatic error report", () => {
  test("an uncaught failure reaches the service once, without personal data", async ({ page }) => {
    await page.goto(`${uiUrl()}/login`);
    await expect(page.getByText("Entre no painel da loja")).toBeVisible();
    const reports: { body: Record<string, unknown>; status: number }[] = [];
    page.on("response", (response) => {
      if (!response.url().endsWith("/client-error")) return;
      reports.push({
        body: response.request().postDataJSON() as Record<string, unknown>,
        status: response.status(),
      });
    });
    // The same failure twice (only the order number differs): one report.
    await page.evaluate(() => {
      for (const order of [1201, 1202]) {
        setTimeout(() => {
          throw new Error(
            `Pedido ${order} de ana@cliente.com.br, CEP 12010-100, tel +55 (12) 98765-4321`,
          );
        }, 0);
      }
    });
    await expect.poll(() => reports.length).toBe(1);
    await page.waitForTimeout(500);
    expect(reports).toHaveLength(1);
    expect(reports[0]?.status).toBe(204);
    expect(reports[0]?.body).toMatchObject({
      message: "Error: Pedido 1201 de [e-mail], CEP [cep], tel [telefone]",
      screen: "/login",
      appVersion: "0.2.45",
      platform: "web",
    });
  });
});
