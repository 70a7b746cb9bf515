import { expect, test, type Page } from "@playwright/test";
import { apiUrl, demoAccount, uiUrl } from "../support/accounts";

// The pending panel in browser mode against a real service. It works in the second demo store
// (whose owner no other test uses), so the dashboard tests keep their store's shift to themselves.

interface OrderAnswer {
  id: string;
  displayId: string;
  status: string;
  fulfillment?: string;
}

const owner = () => demoAccount("OWNER", 1);

async function accessToken(): Promise<string> {
  const login = await fetch(`${apiUrl()}/auth/login`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify({ email: owner().email, password: owner().password }),
  });
  expect(login.status).toBe(200);
  return ((await login.json()) as { accessToken: string }).accessToken;
}

async function call(token: string, method: string, path: string, body?: unknown) {
  const answer = await fetch(`${apiUrl()}${path}`, {
    method,
    headers: { "Content-Type": "application/json", Authorization: `Bearer ${token}` },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  expect(answer.status, `${method} ${path}: ${await answer.clone().text()}`).toBeLessThan(300);
  return answer.status === 204 ? null : ((await answer.json()) as unknown);
}

async function ensureOpenShift(token: string): Promise<void> {
  const current = await fetch(`${apiUrl()}/shift/current`, {
    headers: { Authorization: `Bearer ${token}` },
  });
  if (current.status === 404) await call(token, "POST", "/shift/open");
}

function createOrder(token: string, order: Record<string, unknown>): Promise<OrderAnswer> {
  return call(token, "POST", "/order/manual", {
    streetName: "Rua Dr. Souza Alves",
    neighborhood: "Centro",
    ...order,
  }) as Promise<OrderAnswer>;
}

async function signIn(page: Page): Promise<void> {
  await page.goto(`${uiUrl()}/login`);
  await page.getByPlaceholder("E-mail").fill(owner().email);
  await page.getByPlaceholder("Senha").fill(owner().password);
  await page.getByRole("button", { name: "Entrar" }).click();
  await expect(page).toHaveURL(/\/dashboard$/);
}

const panel = (page: Page) => page.getByRole("region", { name: "Pendentes" });
const card = (page: Page, displayId: string) =>
  panel(page).getByRole("article", { name: `#${displayId}` });

async function chooseFromCardMenu(page: Page, displayId: string, item: string) {
  await card(page, displayId).getByRole("button", { name: "Mais opções do pedido" }).click();
  await page.getByRole("menuitem", { name: item }).click();
}

test.describe.serial("pending orders in browser mode", () => {
  let token = "";

  test.beforeAll(async () => {
    token = await accessToken();
    await ensureOpenShift(token);
  });

  test("orders created through the API appear as cards without a reload", async ({ page }) => {
    await signIn(page);
    await expect(panel(page)).toBeVisible();
    const first = await createOrder(token, { streetNumber: "101", customerName: "Lúcia Prado" });
    const second = await createOrder(token, {
      streetNumber: "102",
      customerName: "Marcos Lima",
      customerPhone: "12 98765-4321",
      hasDrink: true,
    });
    await expect(card(page, first.displayId)).toContainText("Rua Dr. Souza Alves, 101");
    await expect(card(page, first.displayId)).toContainText("Centro · Lúcia Prado");
    await expect(card(page, second.displayId)).toContainText("Bebida");
    await expect(card(page, second.displayId)).toContainText("(12) 98765-4321");
  });

  test("search narrows the list and the sort survives a reload", async ({ page }) => {
    const later = await createOrder(token, {
      streetNumber: "201",
      customerName: "Ordem Tardia",
      deliveryMinutes: 120,
    });
    const sooner = await createOrder(token, {
      streetNumber: "202",
      customerName: "Ordem Urgente",
      deliveryMinutes: 15,
    });
    await signIn(page);
    const names = async () =>
      (
        await panel(page)
          .getByRole("article")
          .evaluateAll((cards) => cards.map((element) => element.getAttribute("aria-label")))
      ).filter((name) => name === `#${later.displayId}` || name === `#${sooner.displayId}`);

    await expect(card(page, sooner.displayId)).toBeVisible();
    expect(await names()).toEqual([`#${sooner.displayId}`, `#${later.displayId}`]);

    const search = page.getByRole("searchbox", {
      name: "Buscar por número, nome, telefone ou rua",
    });
    await search.fill("ordem tardia");
    await expect(panel(page).getByRole("article")).toHaveCount(1);
    await expect(card(page, later.displayId)).toBeVisible();
    await expect(page.getByRole("option")).toContainText(`#${later.displayId} · Nos Pendentes`);
    await expect(panel(page).getByRole("status")).toContainText("Mostrando 1 de");
    await page.getByRole("button", { name: "Limpar busca" }).first().click();
    await expect(card(page, sooner.displayId)).toBeVisible();

    await page.getByRole("button", { name: "Ordenar" }).click();
    await page.getByRole("menuitemradio", { name: "Horário do pedido" }).click();
    await expect.poll(names).toEqual([`#${later.displayId}`, `#${sooner.displayId}`]);

    await page.reload();
    await expect(card(page, sooner.displayId)).toBeVisible();
    expect(await names()).toEqual([`#${later.displayId}`, `#${sooner.displayId}`]);
    await page.getByRole("button", { name: "Ordenar" }).click();
    await expect(page.getByRole("menuitemradio", { name: "Horário do pedido" })).toHaveAttribute(
      "aria-checked",
      "true",
    );
  });

  test("a manual order is cancelled, then its card is dismissed", async ({ page }) => {
    const order = await createOrder(token, { streetNumber: "301" });
    await signIn(page);
    await chooseFromCardMenu(page, order.displayId, "Cancelar pedido");
    const dialog = page.getByRole("alertdialog", {
      name: `Cancelar o pedido #${order.displayId}?`,
    });
    await dialog.getByRole("button", { name: "Cancelar pedido" }).click();
    await expect(dialog).toHaveCount(0);
    await expect(card(page, order.displayId)).toContainText("Pedido cancelado");

    await card(page, order.displayId)
      .getByRole("button", { name: "Dispensar após recolher o pedido impresso" })
      .click();
    await expect(card(page, order.displayId)).toHaveCount(0);
    const stored = (await call(token, "GET", `/order/${order.id}`)) as OrderAnswer;
    expect(stored.status).toBe("CANCELLED");
  });

  test("an order picked up at the counter leaves the panel and stays on record", async ({
    page,
  }) => {
    const order = await createOrder(token, { streetNumber: "401" });
    await signIn(page);
    await chooseFromCardMenu(page, order.displayId, "Retirada");
    const question = page.getByRole("alertdialog", { name: "Marcar como retirada?" });
    await question.getByRole("button", { name: "Marcar retirada" }).click();
    await expect(card(page, order.displayId)).toHaveCount(0);
    const stored = (await call(token, "GET", `/order/${order.id}`)) as OrderAnswer;
    expect([stored.status, stored.fulfillment]).toEqual(["DELIVERED", "PICKUP"]);
  });
});
