import { expect, test, type Page } from "@playwright/test";
import { pendingCard, pendingPanel, signInToConsole } from "../support/console-page";
import { minutesToDue, orderOfCustomer, type EnteredOrder } from "../support/entered-orders";
import { OrderEntryDialog, tabTo, type PaymentChoice } from "../support/order-entry-page";
import { startOwnConsole, type OwnConsole } from "../support/own-console";
import { StoreDesk } from "../support/store-api";

// Orders entered by hand from "+ Lançar pedido", against the service's built-in map of the demo
// city: the store stands on Praça Dom Epaminondas (Taubaté) with fee bands of R$ 6,00 up to
// 3 km, R$ 8,00 up to 5 km and R$ 12,00 up to 8 km, and 40 minutes to deliver by default.

let own: OwnConsole;
let desk: StoreDesk;
let shiftId: string;

test.beforeAll(async () => {
  own = await startOwnConsole(65);
  desk = await StoreDesk.signIn(own.apiUrl, own.account("OWNER"), own.sandboxToken);
  shiftId = await desk.openShift();
});

test.afterAll(async () => {
  await own?.stop();
});

async function openConsole(page: Page) {
  await signInToConsole(page, own.uiUrl, own.account("OWNER"));
  return OrderEntryDialog.open(page);
}

/** The pending card of the order entered for `customer`, with the order as stored. */
async function cardOf(page: Page, customer: string) {
  const order = await orderOfCustomer(desk, shiftId, customer);
  const card = pendingCard(page, order.displayId);
  await expect(card).toBeVisible();
  return { order, card };
}

interface EntryCase {
  title: string;
  customer: string;
  phone: string;
  street: string;
  number: string;
  /** The address on the map with its distance and fee, or nothing: the fee is typed. */
  found: { distance: string; fee: string } | null;
  typedFee?: { keys: string; shown: string };
  payment: PaymentChoice;
  total: string;
  /** The note the customer pays with, and the change rows the dialog and the card's pill show. */
  changeFor?: { keys: string; rows: RegExp[] };
  drink?: boolean;
  minutes?: string;
  /** Texts of the order's card in the pending panel. */
  card: string[];
  stored: Partial<EnteredOrder>;
  minutesToDue: number;
}

const ENTRIES: EntryCase[] = [
  {
    title: "paid by card, at an address the map finds",
    customer: "Ana Cartão",
    phone: " (12) 98888-1234 ",
    street: "Rua Duque de Caxias",
    number: "120",
    found: { distance: "0,6 km da loja", fee: "6,00" },
    payment: "Cartão na entrega",
    total: "4200",
    minutes: "25",
    card: ["Cartão R$ 42,00"],
    stored: {
      paymentMethod: "CREDIT",
      amountToCollect: 42,
      changeFor: null,
      deliveryFee: 6,
      feeSetManuallyAt: null,
      customerPhone: "(12) 98888-1234",
      coordinateSource: "GEOCODED",
    },
    minutesToDue: 25,
  },
  {
    title: "paid in cash with change, with a drink",
    customer: "Bruno Troco",
    phone: "12 3632-0000",
    street: "Avenida Tiradentes",
    number: "300",
    found: { distance: "0,7 km da loja", fee: "6,00" },
    payment: "Dinheiro",
    total: "4200",
    changeFor: {
      keys: "5000",
      rows: [/Troco para\s*R\$\s50,00/, /Valor total\s*R\$\s42,00/, /Troco\s*R\$\s8,00/],
    },
    drink: true,
    card: ["Dinheiro R$ 42,00", "Troco", "Bebida"],
    stored: {
      paymentMethod: "CASH",
      amountToCollect: 42,
      changeFor: 50,
      hasDrink: true,
      deliveryFee: 6,
      feeSetManuallyAt: null,
      coordinateSource: "GEOCODED",
    },
    minutesToDue: 40,
  },
  {
    title: "paid by Pix, with the fee typed where the map does not know the street",
    customer: "Carla Taxa",
    phone: "12981112222",
    street: "Rua dos Inexistentes",
    number: "10",
    found: null,
    typedFee: { keys: "750", shown: "7,50" },
    payment: "Pix na entrega",
    total: "3000",
    card: ["Pix R$ 30,00"],
    stored: {
      paymentMethod: "PIX",
      amountToCollect: 30,
      changeFor: null,
      deliveryFee: 7.5,
      latitude: null,
      longitude: null,
      coordinateSource: null,
    },
    minutesToDue: 40,
  },
];

for (const entry of ENTRIES) {
  test(`an order ${entry.title} shows its card with the money to collect`, async ({ page }) => {
    const dialog = await openConsole(page);
    await expect(dialog.minutes).toHaveAttribute("placeholder", "40 (padrão da loja)");
    // Until the address is checked the fee is the distance's to fill.
    await expect(dialog.fee).not.toBeEditable();

    await dialog.searchFor(entry.street, entry.number);
    if (entry.found) {
      await expect(dialog.root).toContainText("Endereço encontrado");
      await expect(dialog.root).toContainText(entry.found.distance);
      await expect(dialog.fee).toHaveValue(entry.found.fee);
      await expect(dialog.fee).not.toBeEditable();
      await expect(dialog.root).toContainText("(calculada pela distância)");
    } else {
      await expect(dialog.root).toContainText("Endereço não encontrado no mapa");
      await expect(dialog.root).toContainText(
        "O pedido pode ser lançado, mas fica sem a indicação de pedidos para a mesma rota. Informe a taxa abaixo.",
      );
      await expect(dialog.fee).toBeEditable();
      if (entry.typedFee) {
        await dialog.typeMoney(dialog.fee, entry.typedFee.keys);
        await expect(dialog.fee).toHaveValue(entry.typedFee.shown);
      }
    }

    await dialog.customerName.fill(entry.customer);
    await dialog.phone.fill(entry.phone);
    if (entry.minutes) await dialog.minutes.fill(entry.minutes);
    await dialog.payment(entry.payment).click();
    await dialog.typeMoney(dialog.total, entry.total);
    if (entry.changeFor) {
      await dialog.typeMoney(dialog.changeFor, entry.changeFor.keys);
      for (const row of entry.changeFor.rows) await expect(dialog.root).toContainText(row);
    } else {
      await expect(dialog.changeFor).toHaveCount(0);
    }
    if (entry.drink) await dialog.drink.check();
    await dialog.submit.click();
    await expect(dialog.root).toBeHidden();

    const { order, card } = await cardOf(page, entry.customer);
    for (const text of entry.card)
      await expect(card.getByText(text, { exact: true })).toBeVisible();
    await expect(card).toContainText(`${entry.street}, ${entry.number}`);
    expect(order).toMatchObject({ source: "MANUAL", ...entry.stored });
    expect(order.latitude !== null).toBe(entry.found !== null);
    // A fee from the address check is the distance's; a typed one is marked as set by hand.
    expect(order.feeSetManuallyAt !== null).toBe(entry.found === null);
    expect(minutesToDue(order)).toBeCloseTo(entry.minutesToDue, 3);

    if (entry.changeFor) {
      // The change pill opens what the courier takes along.
      await card.getByRole("button", { name: "Troco", exact: true }).click();
      const breakdown = page.getByRole("tooltip");
      for (const row of entry.changeFor.rows) await expect(breakdown).toContainText(row);
    }
  });
}

test("a street found in two towns offers both and the chosen one fills the fee", async ({
  page,
}) => {
  const dialog = await openConsole(page);
  await dialog.street.pressSequentially("XV de");
  const suggestions = dialog.suggestions;
  await expect(suggestions.getByRole("option")).toHaveText([
    "Rua XV de Novembro — Taubaté",
    "Rua XV de Novembro — Pindamonhangaba",
  ]);
  // The streets' source is credited under the list while it is shown.
  const credit = dialog.root.getByText("Ruas: © colaboradores do OpenStreetMap");
  await expect(credit).toBeVisible();
  await suggestions.getByRole("option").first().click();
  await expect(dialog.street).toHaveValue("Rua XV de Novembro");
  await expect(credit).toBeHidden();
  // Without a number the pick moves on to it instead of searching.
  await expect(dialog.number).toBeFocused();
  await dialog.number.pressSequentially("100");
  await dialog.number.press("Enter");

  await expect(dialog.root).toContainText("Endereços encontrados");
  await expect(dialog.root).toContainText("Toque no endereço certo.");
  const taubate = dialog.foundAddress("Rua XV de Novembro, 100 - Centro, Taubaté - SP, 12020-000");
  const pinda = dialog.foundAddress(
    "Rua XV de Novembro, 100 - Centro, Pindamonhangaba - SP, 12400-240",
  );
  await expect(taubate).toHaveAttribute("aria-pressed", "false");
  await expect(pinda).toHaveAttribute("aria-pressed", "false");
  await expect(dialog.root).toContainText("0,3 km da loja");
  await expect(dialog.root).toContainText("14,8 km da loja");
  await expect(dialog.root).toContainText("Nenhum endereço escolhido");
  await expect(dialog.root).toContainText(
    "Sem escolha, o pedido fica sem localização no mapa e sem a indicação de pedidos para a mesma rota. Informe a taxa abaixo.",
  );
  await expect(dialog.fee).toBeEditable();
  await expect(dialog.fee).toHaveValue("");

  // Beyond the last fee band the fee is the operator's to type.
  await pinda.click();
  await expect(pinda).toHaveAttribute("aria-pressed", "true");
  await expect(dialog.root).toContainText(
    "Nenhuma faixa de taxa para esta distância. Informe a taxa abaixo.",
  );
  await expect(dialog.root).not.toContainText("Nenhum endereço escolhido");
  await expect(dialog.fee).toBeEditable();
  await expect(dialog.neighborhood).toHaveValue("Centro");
  await expect(dialog.postalCode).toHaveValue("12400-240");

  await taubate.click();
  await expect(taubate).toHaveAttribute("aria-pressed", "true");
  await expect(pinda).toHaveAttribute("aria-pressed", "false");
  await expect(dialog.fee).toHaveValue("6,00");
  await expect(dialog.fee).not.toBeEditable();
  await expect(dialog.postalCode).toHaveValue("12020-000");
  await expect(dialog.root).not.toContainText("Nenhuma faixa de taxa para esta distância.");

  await dialog.customerName.fill("Paga Online");
  await dialog.payment("Já pago").click();
  await expect(dialog.total).toHaveCount(0);
  await dialog.submit.click();
  await expect(dialog.root).toBeHidden();

  const { order, card } = await cardOf(page, "Paga Online");
  await expect(card).toContainText("Rua XV de Novembro, 100");
  // Nothing to collect: no payment pill.
  await expect(card.getByText(/R\$/)).toHaveCount(0);
  expect(order).toMatchObject({
    amountToCollect: null,
    paymentMethod: null,
    deliveryFee: 6,
    feeSetManuallyAt: null,
    neighborhood: "Centro",
    postalCode: "12020-000",
    coordinateSource: "GEOCODED",
  });
  // Placed in Taubaté, not in the other town 15 km away.
  expect(order.latitude).toBeCloseTo(-23.02, 1);
  expect(order.longitude).toBeCloseTo(-45.56, 1);
});

test("a launch that gets no answer keeps every field and asks to look at the pending list first", async ({
  page,
}) => {
  const dialog = await openConsole(page);
  await dialog.searchFor("Avenida Charles Schnneider", "3500");
  await expect(dialog.fee).toHaveValue("8,00");
  await dialog.customerName.fill("Fábio Sem Resposta");
  // Cash is the payment chosen on opening.
  await dialog.typeMoney(dialog.total, "6150");

  await page.route("**/order/manual", (route) => route.abort("connectionreset"));
  await dialog.submit.click();
  await expect(dialog.root.getByRole("alert")).toHaveText(
    "Sem resposta do servidor. O pedido pode ter sido registrado. Verifique os Pendentes antes de lançar novamente.",
  );
  await expect(dialog.street).toHaveValue("Avenida Charles Schnneider");
  await expect(dialog.number).toHaveValue("3500");
  await expect(dialog.fee).toHaveValue("8,00");
  await expect(dialog.customerName).toHaveValue("Fábio Sem Resposta");
  await expect(dialog.total).toHaveValue("61,50");
  await expect(dialog.submit).toBeEnabled();

  await page.unroute("**/order/manual");
  await dialog.submit.click();
  await expect(dialog.root).toBeHidden();
  const { order, card } = await cardOf(page, "Fábio Sem Resposta");
  await expect(card.getByText("Dinheiro R$ 61,50", { exact: true })).toBeVisible();
  await expect(card.getByText("Sem troco", { exact: true })).toBeVisible();
  expect(order).toMatchObject({ paymentMethod: "CASH", changeFor: null, deliveryFee: 8 });
  const orders = await desk.call<EnteredOrder[]>("GET", `/order/shift/${shiftId}`);
  expect(orders.filter((each) => each.customerName === "Fábio Sem Resposta")).toHaveLength(1);
});

const POSTAL_CODES = [
  {
    title: "a street's CEP fills the street and neighbourhood and places the address",
    typed: "12020-050",
    found: { street: "Rua Duque de Caxias", neighborhood: "Centro", fee: "6,00" },
  },
  { title: "a town's general CEP names no street", typed: "12120-000", found: null },
  { title: "an unknown CEP names no street", typed: "99999999", found: null },
];

for (const postalCode of POSTAL_CODES) {
  test(`CEP lookup: ${postalCode.title}`, async ({ page }) => {
    const dialog = await openConsole(page);
    await dialog.number.fill("120");
    await dialog.postalCode.fill(postalCode.typed);
    await dialog.searchPostalCode.click();
    if (postalCode.found) {
      await expect(dialog.street).toHaveValue(postalCode.found.street);
      await expect(dialog.neighborhood).toHaveValue(postalCode.found.neighborhood);
      // With the number there, the address is looked for at once.
      await expect(dialog.root).toContainText("Endereço encontrado");
      await expect(dialog.fee).toHaveValue(postalCode.found.fee);
      await expect(dialog.postalCode).toHaveValue(postalCode.typed);
    } else {
      await expect(dialog.root).toContainText(
        "CEP não encontrado ou sem rua definida (CEP geral).",
      );
      await expect(dialog.street).toHaveValue("");
    }
  });
}

const FAR_AWAY = [
  {
    street: "Rua Capitão Joaquim Pereira",
    address: "Rua Capitão Joaquim Pereira, 100 - Centro, Redenção da Serra - SP",
    distance: "26,4 km da loja",
    warning: "Provavelmente errado: mais de 20 km da loja.",
    choosable: true,
  },
  {
    street: "Avenida São João",
    address: "Avenida São João, 100 - Jardim Esplanada, São José dos Campos - SP",
    distance: "40,3 km da loja",
    warning: "Mais de 30 km da loja. Não é possível escolher.",
    choosable: false,
  },
];

for (const far of FAR_AWAY) {
  test(`an address ${far.distance} is not taken without a look: ${far.warning}`, async ({
    page,
  }) => {
    const dialog = await openConsole(page);
    await dialog.searchFor(far.street, "100");
    const option = dialog.foundAddress(far.address);
    await expect(dialog.root).toContainText("Endereço encontrado");
    await expect(option).toBeVisible();
    await expect(dialog.root).toContainText(far.distance);
    await expect(dialog.root).toContainText(far.warning);
    // A warned address is never taken by itself.
    await expect(option).toHaveAttribute("aria-pressed", "false");
    await expect(dialog.root).toContainText("Nenhum endereço escolhido");
    await expect(dialog.fee).toBeEditable();

    if (far.choosable) {
      await option.click();
      await expect(option).toHaveAttribute("aria-pressed", "true");
      await expect(dialog.root).toContainText(
        "Nenhuma faixa de taxa para esta distância. Informe a taxa abaixo.",
      );
    } else {
      await expect(option).toBeDisabled();
      await option.click({ force: true });
      await expect(option).toHaveAttribute("aria-pressed", "false");
      await expect(dialog.root).toContainText("Nenhum endereço escolhido");
    }
    await dialog.cancel.click();
    await expect(dialog.root).toBeHidden();
  });
}

test("an order is entered with the keyboard alone; Escape first closes the street suggestions", async ({
  page,
}) => {
  await signInToConsole(page, own.uiUrl, own.account("OWNER"));
  await pendingPanel(page).getByRole("button", { name: "+ Lançar pedido" }).focus();
  await page.keyboard.press("Enter");
  const dialog = new OrderEntryDialog(page);
  await expect(dialog.root).toBeVisible();
  await expect(dialog.street).toBeFocused();

  await page.keyboard.type("Jord");
  const suggestions = dialog.suggestions;
  await expect(suggestions.getByRole("option")).toHaveText(["Rua Jordão Monteiro — Taubaté"]);
  await expect(dialog.street).toHaveAttribute("aria-expanded", "true");
  await expect(dialog.street).toHaveAttribute("aria-controls", "street-suggestions");
  await page.keyboard.press("ArrowDown");
  await expect(dialog.street).toHaveAttribute("aria-activedescendant", "street-suggestions-0");

  await page.keyboard.press("Escape");
  await expect(suggestions).toBeHidden();
  await expect(dialog.street).toHaveAttribute("aria-expanded", "false");
  await expect(dialog.street).toBeFocused();
  await expect(dialog.street).toHaveValue("Jord");
  // Nothing but the dialog's own buttons closes it.
  await page.keyboard.press("Escape");
  await expect(dialog.root).toBeVisible();

  // The next edit brings the list back; Enter takes the active entry.
  await page.keyboard.type("ã");
  await expect(suggestions.getByRole("option")).toHaveText(["Rua Jordão Monteiro — Taubaté"]);
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("Enter");
  await expect(dialog.street).toHaveValue("Rua Jordão Monteiro");
  await expect(suggestions).toBeHidden();
  await expect(dialog.number).toBeFocused();
  await page.keyboard.type("150");
  await page.keyboard.press("Enter");
  await expect(dialog.root).toContainText("Endereço encontrado");
  await expect(dialog.fee).toHaveValue("6,00");

  await tabTo(page, dialog.customerName);
  await page.keyboard.type("Davi Teclado");
  await tabTo(page, dialog.payment("Pix na entrega"));
  await page.keyboard.press("Enter");
  await tabTo(page, dialog.total);
  await page.keyboard.type("2590");
  await expect(dialog.total).toHaveValue("25,90");
  await tabTo(page, dialog.submit);
  await page.keyboard.press("Enter");
  await expect(dialog.root).toBeHidden();

  const { order, card } = await cardOf(page, "Davi Teclado");
  await expect(card.getByText("Pix R$ 25,90", { exact: true })).toBeVisible();
  await expect(card).toContainText("Rua Jordão Monteiro, 150");
  expect(order).toMatchObject({ paymentMethod: "PIX", amountToCollect: 25.9, deliveryFee: 6 });
  expect(order.latitude).not.toBeNull();
});
