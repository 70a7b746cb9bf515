import { expect, test, type Page } from "@playwright/test";
import { apiUrl, demoAccount, uiUrl } from "../support/accounts";

async function signIn(page: Page, email: string, password: string): Promise<void> {
  await page.getByPlaceholder("E-mail").fill(email);
  await page.getByPlaceholder("Senha").fill(password);
  await page.getByRole("button", { name: "Entrar" }).click();
}

test.describe("sign-in in browser mode", () => {
  test("the owner signs in, lands on the dashboard and signs out", async ({ page }) => {
    const owner = demoAccount("OWNER");
    await page.goto(`${uiUrl()}/login`);
    await expect(page.getByText("Entre no painel da loja")).toBeVisible();
    // Browser mode never offers to stay connected: the session lives in the tab only.
    await expect(page.getByText("Permanecer conectado")).toHaveCount(0);

    await signIn(page, owner.email, owner.password);
    await expect(page).toHaveURL(/\/dashboard$/);
    const stored = await page.evaluate(() => ({
      session: sessionStorage.getItem("refreshToken"),
      local: localStorage.getItem("refreshToken"),
      role: sessionStorage.getItem("role"),
    }));
    expect(stored.session).toBeTruthy();
    expect(stored.local).toBeNull();
    expect(stored.role).toBe("OWNER");

    await page.getByRole("button", { name: "Sair" }).click();
    const confirmation = page.getByRole("alertdialog", { name: "Sair do painel?" });
    await confirmation.getByRole("button", { name: "Sair" }).click();
    await expect(page).toHaveURL(/\/login$/);
    expect(await page.evaluate(() => sessionStorage.getItem("refreshToken"))).toBeNull();
    await page.goto(`${uiUrl()}/dashboard`);
    await expect(page).toHaveURL(/\/login$/);
    // Signing out revoked the refresh token on the service too.
    const renewal = await fetch(`${apiUrl()}/auth/refresh`, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ refreshToken: stored.session }),
    });
    expect(renewal.status).toBe(401);
  });

  test("a wrong password shows the service's sentence and stores nothing", async ({ page }) => {
    const cashier = demoAccount("CASHIER");
    await page.goto(`${uiUrl()}/login`);
    await signIn(page, cashier.email, `${cashier.password}-errada`);
    await expect(page.getByText("E-mail ou senha incorretos.")).toBeVisible();
    await expect(page).toHaveURL(/\/login$/);
    expect(await page.evaluate(() => sessionStorage.length)).toBe(0);
  });

  test("a courier account is refused, its refresh token revoked, nothing stored", async ({
    page,
  }) => {
    const courier = demoAccount("MOTOBOY");
    await page.goto(`${uiUrl()}/login`);
    const revocation = page.waitForRequest(
      (req) => req.url().endsWith("/auth/logout") && req.method() === "POST",
    );
    await signIn(page, courier.email, courier.password);
    await expect(page.getByText("Conta de motoboy. Entre pelo app do motoboy.")).toBeVisible();
    const revoked = JSON.parse((await revocation).postData() ?? "{}") as { refreshToken?: string };
    expect(revoked.refreshToken).toBeTruthy();
    expect(await page.evaluate(() => sessionStorage.length)).toBe(0);
    await expect(page).toHaveURL(/\/login$/);
  });

  test("an expired session is announced on the sign-in screen", async ({ page }) => {
    await page.goto(`${uiUrl()}/login?sessao=expirada`);
    await expect(page.getByText("Sessão expirada. Entre novamente.")).toBeVisible();
  });

  test("repeated wrong passwords lock the form with a countdown", async ({ page }) => {
    // The second demo store's cashier, so no other test meets the lock.
    const cashier = demoAccount("CASHIER", 1);
    await page.goto(`${uiUrl()}/login`);
    const lockBox = page.getByText("Muitas tentativas de entrada.");
    for (let attempt = 0; attempt < 10 && !(await lockBox.isVisible()); attempt += 1) {
      await signIn(page, cashier.email, "senha-errada");
      await expect(page.getByText("E-mail ou senha incorretos.").or(lockBox)).toBeVisible();
    }
    await expect(lockBox).toBeVisible();
    await expect(page.getByText(/Tente novamente em \d+:\d\d/)).toBeVisible();
    await expect(page.getByRole("button", { name: "Entrar" })).toHaveCount(0);
  });
});

test.describe("routes", () => {
  const cases = [
    { path: "/", signedIn: false, ends: /\/login$/ },
    { path: "/nao-existe", signedIn: false, ends: /\/login$/ },
    { path: "/dashboard", signedIn: false, ends: /\/login$/ },
    { path: "/", signedIn: true, ends: /\/dashboard$/ },
    { path: "/nao-existe", signedIn: true, ends: /\/dashboard$/ },
  ];
  for (const { path, signedIn, ends } of cases) {
    test(`${path} while ${signedIn ? "signed in" : "signed out"}`, async ({ page }) => {
      if (signedIn) {
        const owner = demoAccount("OWNER");
        await page.goto(`${uiUrl()}/login`);
        await signIn(page, owner.email, owner.password);
        await expect(page).toHaveURL(/\/dashboard$/);
      }
      const before = await page.evaluate(() => history.length);
      await page.goto(`${uiUrl()}${path}`);
      await expect(page).toHaveURL(ends);
      // Redirects replace the history entry: the visit added exactly one entry.
      expect(await page.evaluate(() => history.length)).toBe(before + 1);
    });
  }
});
