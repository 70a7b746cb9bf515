import { expect, test, type Locator, type Page } from "@playwright/test";
import { orderOfCustomer } from "../support/entered-orders";
import { OrderEntryDialog } from "../support/order-entry-page";
import { startOwnConsole, type OwnConsole } from "../support/own-console";
import {
  confirmation,
  openSettingsFromDashboard,
  settingsCard,
  signInToDashboard,
} from "../support/settings-page";
import { StoreDesk } from "../support/store-api";

// Fee bands changed on the settings page and then used by the next order's address check,
// against the built-in map of the demo city. The store starts with R$ 6,00 up to 3 km, R$ 8,00
// up to 5 km and R$ 12,00 up to 8 km.

interface StoreRecord {
  deliveryRanges: { maxKm: number | string; price: number | string }[];
}

/** Addresses of the demo city at known distances from the store. */
const NEAR = { street: "Rua Duque de Caxias", number: "120", distance: "0,6 km da loja" };
const MIDDLE = { street: "Avenida Independência", number: "2000", distance: "2,3 km da loja" };
const FURTHER = { street: "Avenida Independência", number: "3500", distance: "3,7 km da loja" };

let own: OwnConsole;
let desk: StoreDesk;
let shiftId: string;

test.beforeAll(async () => {
  own = await startOwnConsole(70);
  desk = await StoreDesk.signIn(own.apiUrl, own.account("OWNER"), own.sandboxToken);
  shiftId = await desk.openShift();
});

test.afterAll(async () => {
  await own?.stop();
});

async function savedBands(): Promise<{ maxKm: number; price: number }[]> {
  const store = await desk.call<StoreRecord>("GET", "/store/me");
  return store.deliveryRanges
    .map((band) => ({ maxKm: Number(band.maxKm), price: Number(band.price) }))
    .sort((a, b) => a.maxKm - b.maxKm);
}

class FeeBandsCard {
  readonly root: Locator;

  constructor(page: Page) {
    this.root = settingsCard(page, "Taxas de entrega");
  }

  button(name: string | RegExp): Locator {
    return this.root.getByRole("button", { name, exact: typeof name === "string" });
  }
  km(row: number): Locator {
    return this.root.getByRole("textbox", { name: `Distância máxima da faixa ${row}, em km` });
  }
  price(km: string): Locator {
    return this.root.getByRole("textbox", { name: `Taxa da faixa até ${km} km` });
  }
  async typePrice(km: string, digits: string): Promise<void> {
    await this.price(km).click();
    await this.price(km).pressSequentially(digits);
  }
}

/** The fee the order entry dialog takes from the address check, for each address. */
async function expectFees(page: Page, cases: { address: typeof NEAR; fee: string }[]) {
  await page.getByRole("link", { name: "Voltar ao painel" }).click();
  for (const { address, fee } of cases) {
    const dialog = await OrderEntryDialog.open(page);
    await dialog.searchFor(address.street, address.number);
    await expect(dialog.root).toContainText("Endereço encontrado");
    await expect(dialog.root).toContainText(address.distance);
    await expect(dialog.fee).toHaveValue(fee);
    await expect(dialog.fee).not.toBeEditable();
    await dialog.cancel.click();
    await expect(dialog.root).toBeHidden();
  }
}

test.describe.serial("fee bands edited on the settings page", () => {
  test("a changed, a removed and a new band are confirmed line by line and price the next order", async ({
    page,
  }) => {
    await signInToDashboard(page, own.uiUrl, own.account("OWNER"));
    await openSettingsFromDashboard(page);
    const bands = new FeeBandsCard(page);

    await bands.button("Ver faixas (3)").click();
    await expect(bands.root).toContainText(
      /Até 3 km\s*R\$\s6,00\s*Até 5 km\s*R\$\s8,00\s*Até 8 km\s*R\$\s12,00/,
    );

    await bands.button("Editar faixas").click();
    await expect(bands.km(1)).toHaveValue("3");
    await expect(bands.km(2)).toHaveValue("5");
    await expect(bands.km(3)).toHaveValue("8");
    await expect(bands.price("3")).toHaveValue("6,00");

    await bands.typePrice("3", "650");
    await expect(bands.price("3")).toHaveValue("6,50");
    await bands.root.getByRole("button", { name: "Remover faixa" }).nth(1).click();
    await expect(bands.km(3)).toHaveCount(0);
    await expect(bands.km(2)).toHaveValue("8");

    // A new band at "8,0" km is the 8 km band again: refused once saving is tried.
    await bands.button("+ Adicionar faixa").click();
    await bands.km(3).fill("8,0");
    await bands.typePrice("8,0", "450");
    await expect(bands.root).not.toContainText("Há faixas com a mesma distância máxima.");
    await bands.button("Salvar faixas").click();
    await expect(bands.root).toContainText("Há faixas com a mesma distância máxima.");
    await expect(confirmation(page, "Salvar as faixas de taxa?")).toHaveCount(0);

    await bands.km(3).fill("1");
    await expect(bands.price("1")).toHaveValue("4,50");
    await bands.button("Salvar faixas").click();

    const question = confirmation(page, "Salvar as faixas de taxa?");
    await expect(question).toContainText("Estas faixas mudam:");
    await expect(question.getByRole("listitem")).toHaveText([
      "Até 1 km: faixa nova → R$ 4,50",
      "Até 3 km: R$ 6,00 → R$ 6,50",
      "Até 5 km: R$ 8,00 → faixa removida",
    ]);
    await expect(question).toContainText(
      "As próximas rotas montadas usam as faixas novas. Rotas já montadas e entregas já feitas mantêm a taxa de antes.",
    );
    await expect(question).not.toContainText("Sem nenhuma faixa");
    await question.getByRole("button", { name: "Salvar faixas", exact: true }).click();
    await expect(question).toHaveCount(0);

    await expect(bands.root).toContainText("Faixas salvas.");
    await expect(bands.root).toContainText(
      /Até 1 km\s*R\$\s4,50\s*Até 3 km\s*R\$\s6,50\s*Até 8 km\s*R\$\s12,00/,
    );
    expect(await savedBands()).toEqual([
      { maxKm: 1, price: 4.5 },
      { maxKm: 3, price: 6.5 },
      { maxKm: 8, price: 12 },
    ]);

    // The next order is priced by the new bands: 0,6 km in the new first band, 2,3 km in the
    // changed one, and 3,7 km, whose band was removed, in the 8 km band.
    await expectFees(page, [
      { address: NEAR, fee: "4,50" },
      { address: MIDDLE, fee: "6,50" },
      { address: FURTHER, fee: "12,00" },
    ]);

    const dialog = await OrderEntryDialog.open(page);
    await dialog.searchFor(NEAR.street, NEAR.number);
    await expect(dialog.fee).toHaveValue("4,50");
    await dialog.customerName.fill("Cliente da Faixa Nova");
    await dialog.phone.fill("12 98888-0001");
    await dialog.payment("Cartão na entrega").click();
    await dialog.typeMoney(dialog.total, "3000");
    await dialog.submit.click();
    await expect(dialog.root).toBeHidden();
    const order = await orderOfCustomer(desk, shiftId, "Cliente da Faixa Nova");
    expect(order).toMatchObject({ deliveryFee: 4.5, feeSetManuallyAt: null });
  });

  test("removing every band asks first, and the next order's fee is typed by hand", async ({
    page,
  }) => {
    await signInToDashboard(page, own.uiUrl, own.account("OWNER"));
    await openSettingsFromDashboard(page);
    const bands = new FeeBandsCard(page);

    await bands.button("Editar faixas").click();
    const remove = bands.root.getByRole("button", { name: "Remover faixa" });
    await expect(remove).toHaveCount(3);
    for (let left = 3; left > 0; left -= 1) {
      await remove.first().click();
      await expect(remove).toHaveCount(left - 1);
    }
    await expect(bands.root).toContainText(
      "Nenhuma faixa configurada. Os pedidos serão lançados sem taxa.",
    );
    await bands.button("Salvar faixas").click();

    const question = confirmation(page, "Salvar as faixas de taxa?");
    await expect(question.getByRole("listitem")).toHaveText([
      "Até 1 km: R$ 4,50 → faixa removida",
      "Até 3 km: R$ 6,50 → faixa removida",
      "Até 8 km: R$ 12,00 → faixa removida",
    ]);
    await expect(question).toContainText(
      "Sem nenhuma faixa, os pedidos são lançados sem taxa. As próximas rotas montadas usam as faixas novas.",
    );
    await question.getByRole("button", { name: "Salvar faixas", exact: true }).click();
    await expect(question).toHaveCount(0);

    await expect(bands.root).toContainText("Faixas salvas.");
    await expect(bands.root).toContainText(
      "Nenhuma faixa configurada. Os pedidos serão lançados sem taxa.",
    );
    expect(await savedBands()).toEqual([]);

    await page.getByRole("link", { name: "Voltar ao painel" }).click();
    const dialog = await OrderEntryDialog.open(page);
    await dialog.searchFor(NEAR.street, NEAR.number);
    await expect(dialog.root).toContainText(NEAR.distance);
    await expect(dialog.root).toContainText(
      "Nenhuma faixa de taxa para esta distância. Informe a taxa abaixo.",
    );
    await expect(dialog.fee).toBeEditable();
    await expect(dialog.fee).toHaveValue("");
  });
});
