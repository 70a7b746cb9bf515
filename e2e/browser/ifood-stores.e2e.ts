import { expect, test, type Locator, type Page } from "@playwright/test";
import { signInToConsole } from "../support/console-page";
import { IfoodSandbox, type SandboxMerchant } from "../support/ifood-sandbox";
import { startOwnConsole, type OwnConsole } from "../support/own-console";
import { StoreDesk } from "../support/store-api";

// The account's iFood stores against a real service whose iFood is the sandbox: their status
// and why one cannot sell, a pause created and ended while iFood's lists lag behind, the week of
// opening hours edited by the owner (and only by the owner), and iFood not releasing the store.

let own: OwnConsole;
let ifood: IfoodSandbox;

/** A store that sells; `visibilityDelaySeconds` is changed to make iFood's lists lag. */
const centro: SandboxMerchant = {
  name: "Loja Centro",
  ifoodName: "Pizzaria Centro",
  state: "OK",
  registration: {
    corporateName: "Pizzaria Centro LTDA",
    address: {
      street: "Rua Dr. Souza Alves",
      number: "120",
      district: "Centro",
      city: "Taubaté",
      state: "SP",
    },
  },
};

const norte: SandboxMerchant = {
  name: "Loja Norte",
  state: "ERROR",
  message: "Loja com pendências",
  validations: [
    {
      state: "ERROR",
      message: "Conta bancária não cadastrada",
      subtitle: "Cadastre a conta no Portal do Parceiro",
    },
  ],
};

test.beforeAll(async () => {
  own = await startOwnConsole(91);
  const desk = await StoreDesk.signIn(own.apiUrl, own.account("OWNER"), own.sandboxToken);
  ifood = await IfoodSandbox.of(desk, own.apiUrl, own.sandboxToken);
  await ifood.putMerchant("centro", centro);
  await ifood.putMerchant("norte", norte);
});

test.afterAll(async () => {
  await own?.stop();
});

const storeList = (page: Page): Locator => page.getByRole("region", { name: "Lojas da conta" });
const storeEntry = (page: Page, name: string): Locator =>
  storeList(page).getByRole("button").filter({ hasText: name });
const card = (page: Page, title: string): Locator =>
  page.getByRole("region", { name: title, exact: true });

async function openStoresPage(page: Page, role: string): Promise<void> {
  await signInToConsole(page, own.uiUrl, own.account(role));
  await page.goto(`${own.uiUrl}/lojas-ifood`);
  await expect(page.getByRole("heading", { name: "Lojas do iFood" })).toBeVisible();
}

test("each store shows iFood's status, and a store in error says why it cannot sell", async ({
  page,
}) => {
  await openStoresPage(page, "OWNER");
  await expect(storeEntry(page, "Loja Centro")).toContainText("Aberta");
  await expect(storeEntry(page, "Loja Centro")).toContainText("No iFood: Pizzaria Centro");
  await expect(storeEntry(page, "Loja Norte")).toContainText("Fechada");
  await expect(storeEntry(page, "Loja Norte")).toContainText("Loja com pendências");

  await storeEntry(page, "Loja Centro").click();
  const detail = card(page, "Loja");
  await expect(detail).toContainText("Pizzaria Centro");
  await expect(detail).toContainText("Entrega · App do iFood");
  await detail.getByRole("button", { name: "Ver detalhes" }).click();
  await expect(detail).toContainText("Pizzaria Centro LTDA");
  await expect(detail).toContainText("Rua Dr. Souza Alves, 120 · Centro · Taubaté/SP");

  await storeEntry(page, "Loja Norte").click();
  await expect(detail).toContainText("Fechada");
  const why = detail.getByRole("list", { name: "Por que a loja não vende" });
  await expect(why).toContainText("Conta bancária não cadastrada");
  await expect(why).toContainText("Cadastre a conta no Portal do Parceiro");
});

test("a pause is created, and ended while iFood still lists it", async ({ page }) => {
  await openStoresPage(page, "CASHIER");
  await storeEntry(page, "Loja Centro").click();
  const pauses = card(page, "Pausas");
  await pauses.getByRole("button", { name: "30 min" }).click();
  await pauses.getByRole("button", { name: "Falta de motoboys" }).click();
  await pauses.getByRole("button", { name: "Criar pausa" }).click();
  await expect(pauses).toContainText("Pausa criada.");
  await expect(storeEntry(page, "Loja Centro")).toContainText("Pausada");
  const held = await ifood.pausesHeld("centro");
  expect(held).toEqual([expect.objectContaining({ description: "Falta de motoboys" })]);
  expect(Date.parse(held[0].end) - Date.parse(held[0].start)).toBe(30 * 60_000);

  // iFood's list holds the pause and its status says why the store is closed.
  await page.getByRole("button", { name: "Atualizar" }).click();
  await expect(pauses).not.toContainText("Confirmando no iFood");
  await expect(pauses).toContainText("Ativa");
  await expect(storeEntry(page, "Loja Centro")).toContainText("Loja pausada: Falta de motoboys");

  // Ended while iFood's lists lag an hour: the page hides the pause and says it waits for iFood.
  await ifood.putMerchant("centro", { ...centro, visibilityDelaySeconds: 3600 });
  await pauses.getByRole("button", { name: "Encerrar pausa" }).click();
  const question = page.getByRole("alertdialog", { name: "Encerrar a pausa?" });
  await expect(question).toContainText("Motivo: Falta de motoboys");
  await question.getByRole("button", { name: "Encerrar pausa" }).click();
  await expect(pauses).toContainText("Pausa encerrada.");
  await expect(pauses).toContainText("Nenhuma pausa ativa.");
  await expect(storeEntry(page, "Loja Centro")).toContainText("Sem informação");
  await expect(storeEntry(page, "Loja Centro")).toContainText(
    "Pausa encerrada. O iFood pode levar alguns minutos para atualizar a situação.",
  );
  expect(await ifood.pausesHeld("centro")).toEqual([]);
  // iFood would list the ended pause for the hour set above: the store starts afresh, so the
  // other cases meet it open.
  await ifood.removeMerchant("centro");
  await ifood.putMerchant("centro", centro);
});

test("the owner edits the week of opening hours; a cashier only reads it", async ({
  page,
  browser,
}) => {
  await ifood.seedHours("centro", [
    { dayOfWeek: "MONDAY", start: "11:00", end: "23:00" },
    { dayOfWeek: "FRIDAY", start: "18:00", end: "00:00" },
  ]);
  await openStoresPage(page, "OWNER");
  await storeEntry(page, "Loja Centro").click();
  const hours = card(page, "Horário de funcionamento");
  await expect(hours).toContainText("Segunda-feira11:00–23:00");
  await expect(hours).toContainText("Sexta-feira18:00–00:00");

  await hours.getByRole("button", { name: "Editar horário" }).click();
  await hours.getByLabel("Segunda-feira: fim do horário 1").fill("15:00");
  await hours.getByRole("button", { name: "Salvar horário" }).click();
  const question = page.getByRole("alertdialog", { name: "Salvar o horário de funcionamento?" });
  await expect(question).toContainText("Segunda-feira: 11:00–23:00 → 11:00–15:00");
  await question.getByRole("button", { name: "Salvar horário" }).click();
  await expect(hours).toContainText("Horário salvo.");
  await expect(hours).toContainText("Segunda-feira11:00–15:00");

  const cashierPage = await (await browser.newContext()).newPage();
  await openStoresPage(cashierPage, "CASHIER");
  await storeEntry(cashierPage, "Loja Centro").click();
  const readOnly = card(cashierPage, "Horário de funcionamento");
  await expect(readOnly).toContainText("Segunda-feira11:00–15:00");
  await expect(readOnly).toContainText("Somente o proprietário altera o horário de funcionamento.");
  await expect(readOnly.getByRole("button", { name: "Editar horário" })).toHaveCount(0);
  await cashierPage.context().close();
});

test("a store iFood has not released shows the wait for the release and stops asking", async ({
  page,
}) => {
  await ifood.fail({ operation: "merchants", code: "IFOOD_NOT_RELEASED", times: 100 });
  await openStoresPage(page, "OWNER");
  const notice = page.getByRole("status").filter({ hasText: "Aguardando liberação do iFood" });
  await expect(notice).toContainText(
    "Pausas e horários são configurados pelo Gestor de Pedidos até a liberação do iFood.",
  );
  await expect(notice.getByRole("button", { name: "Tentar novamente" })).toHaveCount(0);

  // Released: "Atualizar" reads the list again.
  await ifood.fail({ operation: "merchants", code: "IFOOD_NOT_RELEASED", times: 0 });
  await page.getByRole("button", { name: "Atualizar" }).click();
  await expect(storeEntry(page, "Loja Centro")).toContainText("Aberta");
});
