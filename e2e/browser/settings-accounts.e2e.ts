import { expect, test } from "@playwright/test";
import { signInAccount } from "../support/api-request";
import { Courier } from "../support/courier";
import { startOwnConsole, type OwnConsole } from "../support/own-console";
import {
  confirmation,
  confirmWith,
  expectSentToSignIn,
  openSettingsFromDashboard,
  otherComputer,
  rowOf,
  settingsCard,
  signInToDashboard,
  submitSignIn,
} from "../support/settings-page";
import { StoreDesk } from "../support/store-api";

// The store's accounts on the settings page: a cashier account the owner creates, which signs
// in with the owner's controls locked and loses its session when the owner deactivates it; a
// courier registered with his access data shown once, who cannot be removed while on the open
// shift's roster, and whose phone alone is edited.

const CASHIER = {
  name: "Beatriz Caixa",
  email: "bia.caixa@exemplo.com.br",
  password: "senha-da-bia",
};
const COURIER = {
  name: "Ana Souza",
  email: "ana.souza@exemplo.com.br",
  phone: "(12) 98123-4567",
  password: "moto-da-ana-1",
};

interface StoredCourier {
  id: string;
  phone: string | null;
  user: { name: string; email: string };
}

let own: OwnConsole;
let desk: StoreDesk;

test.beforeAll(async () => {
  own = await startOwnConsole(71);
  desk = await StoreDesk.signIn(own.apiUrl, own.account("OWNER"), own.sandboxToken);
});

test.afterAll(async () => {
  await own?.stop();
});

test.use({ permissions: ["clipboard-read", "clipboard-write"] });

test("a cashier account made by the owner works with the owner's controls locked until deactivated", async ({
  page,
  browser,
}) => {
  // Several sign-ins and two computers: more steps than most tests.
  test.setTimeout(120_000);
  await signInToDashboard(page, own.uiUrl, own.account("OWNER"));
  await openSettingsFromDashboard(page);
  const accounts = settingsCard(page, "Contas de acesso");
  await accounts.getByLabel("Nome", { exact: true }).fill(CASHIER.name);
  await accounts.getByLabel("E-mail", { exact: true }).fill(CASHIER.email);
  await accounts.getByLabel("Senha", { exact: true }).fill("curta");
  await accounts.getByRole("button", { name: "Criar conta" }).click();
  await expect(accounts).toContainText(
    "Informe o nome, o e-mail e uma senha com no mínimo 8 caracteres.",
  );
  await accounts.getByLabel("Senha", { exact: true }).fill(CASHIER.password);
  await accounts.getByRole("button", { name: "Criar conta" }).click();
  const cashierRow = rowOf(accounts, CASHIER.name, "Desativar");
  await expect(cashierRow).toContainText(CASHIER.email);
  await expect(cashierRow).toContainText("Balconista");
  await expect(accounts.getByLabel("Nome", { exact: true })).toHaveValue("");

  // The new cashier on the counter's computer.
  const counter = await otherComputer(browser);
  const cashierAccount = { role: "CASHIER", email: CASHIER.email, password: CASHIER.password };
  await signInToDashboard(counter, own.uiUrl, cashierAccount);
  await openSettingsFromDashboard(counter);
  await expect(
    counter.getByText(
      "Algumas configurações só podem ser alteradas pelo proprietário. Os campos bloqueados ficam visíveis, mas exigem a conta do proprietário.",
    ),
  ).toBeVisible();
  const fees = settingsCard(counter, "Taxas de entrega");
  await expect(fees).toContainText("Somente o proprietário altera as faixas de taxa.");
  await expect(fees.getByRole("button", { name: "Editar faixas" })).toHaveCount(0);
  const contact = settingsCard(counter, "Contato para os motoboys");
  await expect(contact).toContainText("Somente o proprietário altera o contato para os motoboys.");
  await expect(contact.getByRole("button", { name: "Alterar" })).toHaveCount(0);
  await expect(
    settingsCard(counter, "Tempo padrão de entrega").getByRole("textbox"),
  ).toBeDisabled();
  await expect(
    counter.getByRole("switch", { name: "Taxa única em pedidos agrupados" }),
  ).toBeDisabled();
  const counterAccounts = settingsCard(counter, "Contas de acesso");
  await expect(counterAccounts).toContainText(CASHIER.name);
  await expect(counterAccounts.getByRole("button", { name: "Criar conta" })).toHaveCount(0);
  await expect(counterAccounts.getByRole("button", { name: "Desativar" })).toHaveCount(0);
  await expect(counterAccounts.getByRole("button", { name: "Alterar senha" })).toHaveCount(0);
  // What a cashier runs stays open: the daily rate and the couriers.
  await expect(counter.getByRole("textbox", { name: "Diária padrão da loja" })).toBeEnabled();
  await expect(
    settingsCard(counter, "Motoboys").getByRole("button", { name: "Cadastrar motoboy" }),
  ).toBeEnabled();

  // The owner deactivates the account.
  await cashierRow.getByRole("button", { name: "Desativar" }).click();
  await confirmWith(page, `Desativar a conta de ${CASHIER.name}?`, "Desativar");
  await expect(accounts).not.toContainText(CASHIER.name);
  await accounts.getByRole("button", { name: "Mostrar inativos" }).click();
  const inactiveRow = rowOf(accounts, CASHIER.name, "Reativar");
  await expect(inactiveRow).toContainText("Inativa");

  // The cashier's open session is refused at its next request, and so is a new sign-in.
  await counter.reload();
  await expectSentToSignIn(counter);
  await submitSignIn(counter, own.uiUrl, cashierAccount);
  await expect(counter.getByRole("alert")).toHaveText(
    "Esta conta está desativada. Fale com o responsável pela loja para reativá-la.",
  );
  await expect(counter).toHaveURL(/\/login$/);
  await counter.context().close();
  await expect(signInAccount(own.apiUrl, cashierAccount)).rejects.toMatchObject({
    status: 401,
    code: "ACCOUNT_INACTIVE",
  });
});

test("a courier registered with his access data shown once, kept while on the roster, phone edited", async ({
  page,
}) => {
  await signInToDashboard(page, own.uiUrl, own.account("OWNER"));
  await openSettingsFromDashboard(page);
  const couriers = settingsCard(page, "Motoboys");
  await couriers.getByLabel("Nome completo", { exact: true }).fill("Ana");
  await couriers.getByLabel("Telefone", { exact: true }).fill(COURIER.phone);
  await couriers.getByLabel("E-mail", { exact: true }).fill(COURIER.email);
  await couriers.getByLabel("Senha", { exact: true }).fill(COURIER.password);
  await couriers.getByRole("button", { name: "Cadastrar motoboy" }).click();
  await expect(couriers).toContainText("Informe nome e sobrenome.");
  await couriers.getByLabel("Nome completo", { exact: true }).fill(COURIER.name);
  await couriers.getByRole("button", { name: "Cadastrar motoboy" }).click();

  // The access data, once, ready to hand over.
  const accessLines = [
    "Acesso ao app do Zumbra",
    "Link: https://motoboy.zumbra.app",
    `E-mail: ${COURIER.email}`,
    `Senha: ${COURIER.password}`,
  ];
  await expect(couriers).toContainText("Dados de acesso");
  await expect(couriers).toContainText("A senha não será mostrada novamente.");
  for (const line of accessLines) await expect(couriers).toContainText(line);
  await couriers.getByRole("button", { name: "Copiar", exact: true }).click();
  await expect(couriers).toContainText("Copiado.");
  expect(await page.evaluate(() => navigator.clipboard.readText())).toBe(accessLines.join("\n"));
  // The form is empty again for the next courier.
  await expect(couriers.getByLabel("Nome completo", { exact: true })).toHaveValue("");
  await expect(couriers.getByLabel("Senha", { exact: true })).toHaveValue("");

  // The data work in the courier's app; the store puts him on the open shift's roster.
  const courier = await Courier.signIn(own.apiUrl, {
    role: "MOTOBOY",
    email: COURIER.email,
    password: COURIER.password,
  });
  const shiftId = await desk.openShift();
  await desk.schedule(shiftId, courier.id);

  await couriers.getByRole("button", { name: "Fechar", exact: true }).click();
  await expect(couriers).not.toContainText("A senha não será mostrada novamente.");
  await expect(couriers).not.toContainText(`Senha: ${COURIER.password}`);

  await couriers.getByRole("button", { name: "Motoboys cadastrados (4)" }).click();
  const row = rowOf(couriers, COURIER.name, "Remover");
  await expect(row).toContainText(COURIER.email);
  await row.getByRole("button", { name: "Remover", exact: true }).click();
  const removal = confirmation(page, `Remover ${COURIER.name}?`);
  await expect(removal).toContainText(
    "O motoboy some das listas da loja, inclusive dos inativos. Turnos e relatórios anteriores continuam com o histórico. Não dá para desfazer pela tela.",
  );
  await confirmWith(page, `Remover ${COURIER.name}?`, "Remover");
  await expect(couriers).toContainText(
    "O motoboy está na escala do turno aberto. Tire-o da escala ou feche o turno antes de removê-lo.",
  );
  await expect(row).toBeVisible();
  const stored = await desk.call<StoredCourier[]>("GET", "/motoboy/store");
  expect(stored.map((c) => c.user.email)).toContain(COURIER.email);

  // Only the phone changes: only the phone is sent.
  await row.getByRole("button", { name: "Editar", exact: true }).click();
  const editor = page.getByRole("dialog", { name: "Editar motoboy" });
  await expect(editor.getByLabel("Nome completo", { exact: true })).toHaveValue(COURIER.name);
  await expect(editor.getByLabel("E-mail", { exact: true })).toBeDisabled();
  await editor.getByLabel("Telefone", { exact: true }).fill("(12) 97777-1234");
  const sent = page.waitForRequest(
    (request) => request.method() === "PATCH" && /\/motoboy\/[0-9a-f]{32}$/.test(request.url()),
  );
  await editor.getByRole("button", { name: "Salvar", exact: true }).click();
  const body = (await sent).postDataJSON() as Record<string, unknown>;
  expect(Object.keys(body)).toEqual(["phone"]);
  await expect(editor).toHaveCount(0);
  await expect(rowOf(couriers, COURIER.name, "Editar")).toContainText("(12) 97777-1234");
  const edited = (await desk.call<StoredCourier[]>("GET", "/motoboy/store")).find(
    (c) => c.user.email === COURIER.email,
  );
  expect(edited).toMatchObject({ phone: "12977771234", user: { name: COURIER.name } });
  // The password stays: the courier still signs in with it.
  await expect(
    Courier.signIn(own.apiUrl, {
      role: "MOTOBOY",
      email: COURIER.email,
      password: COURIER.password,
    }),
  ).resolves.toBeInstanceOf(Courier);
});
