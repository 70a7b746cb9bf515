import { expect, test, type Page } from "@playwright/test";
import { cpSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
import type { Server } from "node:http";
import { join } from "node:path";
import { apiUrl, demoAccount, sandboxToken, uiUrl } from "../support/accounts";
import { apiPort, uiBuild, uiPort } from "../support/paths";
import {
  sandboxFlags,
  seedDemoStore,
  startServiceWithFlags,
  type DemoAccount,
  type RunningService,
} from "../support/service";
import { startStaticServer } from "../support/static-server";
import { acceptTerms } from "../support/terms";
import { removeDir, tempDir } from "../realtime/channel-service";

// The dispatch console in browser mode against a real service: opening a shift, orders that
// arrive live from manual entry and from the sandbox iFood, and the console without its service.

interface Session {
  accessToken: string;
  storeId: string;
}

async function apiSession(base: string, account: DemoAccount): Promise<Session> {
  const login = await fetch(`${base}/auth/login`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify({ email: account.email, password: account.password }),
  });
  expect(login.status).toBe(200);
  const { accessToken } = (await login.json()) as { accessToken: string };
  const store = await fetch(`${base}/store/me`, {
    headers: { Authorization: `Bearer ${accessToken}` },
  });
  const { id } = (await store.json()) as { id: string };
  return { accessToken, storeId: String(id) };
}

async function postJson(url: string, headers: Record<string, string>, body?: unknown) {
  const answer = await fetch(url, {
    method: "POST",
    headers: { "Content-Type": "application/json", ...headers },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  expect(answer.status, `${url}: ${await answer.clone().text()}`).toBeLessThan(300);
  return answer;
}

async function openShiftThroughApi(base: string, who: Session): Promise<void> {
  const current = await fetch(`${base}/shift/current`, {
    headers: { Authorization: `Bearer ${who.accessToken}` },
  });
  if (current.status === 404) {
    await postJson(`${base}/shift/open`, { Authorization: `Bearer ${who.accessToken}` });
  }
}

async function createManualOrder(base: string, who: Session, streetNumber: string) {
  await postJson(
    `${base}/order/manual`,
    { Authorization: `Bearer ${who.accessToken}` },
    { streetName: "Rua Dr. Souza Alves", streetNumber, neighborhood: "Centro" },
  );
}

function sandboxOrders(base: string, who: Session, token: string) {
  const root = `${base}/sandbox/marketplace/stores/${who.storeId}/orders`;
  const headers = { "X-Sandbox-Token": token };
  return {
    send: (order: Record<string, unknown>) => postJson(root, headers, order),
    confirm: (ifoodOrderId: string) => postJson(`${root}/${ifoodOrderId}/confirm`, headers),
  };
}

async function signIn(page: Page, base: string, account: DemoAccount): Promise<void> {
  await page.goto(`${base}/login`);
  await page.getByPlaceholder("E-mail").fill(account.email);
  await page.getByPlaceholder("Senha").fill(account.password);
  await page.getByRole("button", { name: "Entrar" }).click();
  await expect(page).toHaveURL(/\/dashboard$/);
}

/** The pending panel's count of delivery units, in its tooltip form ("1 entrega"). */
const pendingCount = (page: Page) => page.locator(".pending-panel__count");
const deliveries = (count: number) => (count === 1 ? "1 entrega" : `${count} entregas`);

test.describe.serial("dashboard in browser mode", () => {
  const owner = () => demoAccount("OWNER");

  test("the owner opens a shift from the pre-open screen", async ({ page }) => {
    await signIn(page, uiUrl(), owner());
    await expect(page.getByRole("heading", { name: "Nenhum turno aberto" })).toBeVisible();
    await expect(page.getByRole("heading", { name: "Último turno" })).toBeVisible();
    await expect(page.getByText("Nenhum turno fechado nos últimos 62 dias.")).toBeVisible();

    await page.getByRole("button", { name: "Abrir turno" }).click();
    const dialog = page.getByRole("alertdialog", { name: "Abrir turno?" });
    await dialog.getByRole("button", { name: "Abrir turno" }).click();

    await expect(page.getByRole("heading", { name: /^Pendentes/ })).toBeVisible();
    await expect(page.getByRole("region", { name: "Mapa" })).toBeVisible();
    await expect(page.getByRole("heading", { name: "Em rota" })).toBeVisible();
    await expect(page.getByText("Conectado")).toBeVisible();
    await expect(pendingCount(page)).toHaveAttribute("title", "0 entregas");
  });

  test("orders entered by hand and confirmed iFood orders appear without a reload", async ({
    page,
  }) => {
    const who = await apiSession(apiUrl(), owner());
    await openShiftThroughApi(apiUrl(), who);
    await signIn(page, uiUrl(), owner());
    await expect(page.getByText("Conectado")).toBeVisible();
    await expect(pendingCount(page)).toHaveAttribute("title", /entregas?$/);
    const before = Number((await pendingCount(page).textContent()) ?? "");

    await createManualOrder(apiUrl(), who, "120");
    await expect(pendingCount(page)).toHaveAttribute("title", deliveries(before + 1));
    await expect(page.getByText("Rua Dr. Souza Alves, 120")).toBeVisible();

    // An iFood order waiting for its confirmation stays out of the list: the reload that the
    // next manual order brings counts that order only.
    const sandbox = sandboxOrders(apiUrl(), who, sandboxToken());
    const ifoodOrderId = `e2e-${Date.now()}`;
    await sandbox.send({
      ifoodOrderId,
      displayId: "4821",
      streetName: "Rua Dr. Souza Alves",
      streetNumber: "300",
      neighborhood: "Centro",
    });
    await createManualOrder(apiUrl(), who, "140");
    await expect(page.getByText("Rua Dr. Souza Alves, 140")).toBeVisible();
    await expect(pendingCount(page)).toHaveAttribute("title", deliveries(before + 2));
    await expect(page.getByText("Rua Dr. Souza Alves, 300")).toHaveCount(0);

    await sandbox.confirm(ifoodOrderId);
    await expect(pendingCount(page)).toHaveAttribute("title", deliveries(before + 3));
    await expect(page.getByText("Rua Dr. Souza Alves, 300")).toBeVisible();

    // An order sent already confirmed enters at once.
    await sandbox.send({
      displayId: "4822",
      streetName: "Avenida Independência",
      streetNumber: "50",
      neighborhood: "Centro",
      confirmed: true,
    });
    await expect(pendingCount(page)).toHaveAttribute("title", deliveries(before + 4));
    await expect(page.getByText("Avenida Independência, 50")).toBeVisible();
  });
});

/** The browser-mode build pointed at another service port, served on its own port. */
async function serveBuildFor(
  servicePort: number,
  port: number,
): Promise<{ server: Server; dir: string }> {
  const dir = tempDir("zumbra-e2e-ui-");
  cpSync(uiBuild, dir, { recursive: true });
  const assets = join(dir, "assets");
  for (const file of readdirSync(assets).filter((name) => name.endsWith(".js"))) {
    const path = join(assets, file);
    writeFileSync(
      path,
      readFileSync(path, "utf8").replaceAll(
        `http://127.0.0.1:${apiPort}`,
        `http://127.0.0.1:${servicePort}`,
      ),
    );
  }
  return { server: await startStaticServer(dir, port), dir };
}

test("with the service stopped the console shows itself offline and disables writes, then recovers", async ({
  page,
}) => {
  test.setTimeout(120_000);
  const servicePort = apiPort + 50;
  const ownUiPort = uiPort + 50;
  const dataDir = tempDir("zumbra-e2e-offline-");
  const [account] = seedDemoStore(dataDir).filter((a) => a.role === "OWNER");
  if (account === undefined) throw new Error("no owner seeded");
  const token = "e2e-offline-sandbox-token-0123456789";
  const flags = [
    "--allowed-origins",
    `http://127.0.0.1:${ownUiPort}`,
    "--shutdown-grace-seconds",
    "2",
    ...sandboxFlags(token),
  ];
  let service: RunningService = await startServiceWithFlags(dataDir, servicePort, flags);
  const ui = await serveBuildFor(servicePort, ownUiPort);
  try {
    const base = `http://127.0.0.1:${servicePort}`;
    await acceptTerms(base, account);
    const who = await apiSession(base, account);
    await openShiftThroughApi(base, who);
    await createManualOrder(base, who, "77");

    await signIn(page, `http://127.0.0.1:${ownUiPort}`, account);
    await expect(page.getByText("Conectado")).toBeVisible();
    // Selecting the card offers the route assignment, a write.
    await page.getByText("Rua Dr. Souza Alves, 77").click();
    const assign = page.getByRole("button", { name: /^Atribuir rota \(1\)/ });
    await expect(assign).toBeEnabled();

    await service.stop();
    await expect(page.getByText("Sem conexão", { exact: true })).toBeVisible();
    await expect(
      page.getByText(/Sem conexão com o servidor\. Os pedidos continuam visíveis/),
    ).toBeVisible();
    await expect(assign).toBeDisabled();
    // Reading stays possible: the list is still on screen.
    await expect(page.getByText("Rua Dr. Souza Alves, 77")).toBeVisible();

    service = await startServiceWithFlags(dataDir, servicePort, flags);
    await expect(page.getByText("Conectado")).toBeVisible({ timeout: 20_000 });
    await expect(assign).toBeEnabled();
  } finally {
    await service.stop();
    await new Promise<void>((resolve) => ui.server.close(() => resolve()));
    removeDir(ui.dir);
    removeDir(dataDir);
  }
});
