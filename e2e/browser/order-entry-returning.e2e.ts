import { expect, test, type Page } from "@playwright/test";
import { signInToConsole } from "../support/console-page";
import { OrderEntryDialog } from "../support/order-entry-page";
import { startOwnConsole, type OwnConsole } from "../support/own-console";
import { StoreDesk } from "../support/store-api";

// A returning customer: the telephone typed in "Lançar pedido" is looked up among the store's
// orders entered by hand, and the dialog offers the name and address of the last one. The demo
// store stands in Taubaté on the service's built-in map (R$ 6,00 up to 3 km). The own console
// seeds a single store, so customers of another store cannot be tried here.

let own: OwnConsole;
let desk: StoreDesk;

/** The customer every lookup below is about, entered once through the service. */
const HELENA = {
  customerName: "Helena Retorno",
  customerPhone: "(12) 99123-4567",
  streetName: "Rua Duque de Caxias",
  streetNumber: "120",
  neighborhood: "Centro",
  complement: "Apto 12",
  reference: "Portão verde",
};
const HELENA_OFFER = "Cliente conhecido: Helena Retorno — Rua Duque de Caxias, 120, Centro";

test.beforeAll(async () => {
  own = await startOwnConsole(67);
  desk = await StoreDesk.signIn(own.apiUrl, own.account("OWNER"), own.sandboxToken);
  await desk.openShift();
  await desk.call("POST", "/order/manual", HELENA);
});

test.afterAll(async () => {
  await own?.stop();
});

async function openConsole(page: Page) {
  await signInToConsole(page, own.uiUrl, own.account("OWNER"));
  return OrderEntryDialog.open(page);
}

/**
 * Types the telephone and leaves the field (which looks it up at once); resolves with the
 * service's answer for exactly that text, so "nothing offered" is read after the answer came.
 */
async function typePhone(dialog: OrderEntryDialog, phone: string): Promise<unknown> {
  const answered = dialog.page.waitForResponse(
    (response) =>
      response.request().method() === "POST" &&
      response.url().endsWith("/order/customer-lookup") &&
      (response.request().postDataJSON() as { customerPhone?: string }).customerPhone ===
        phone.trim(),
  );
  await dialog.phone.fill(phone);
  await dialog.phone.blur();
  const response = await answered;
  expect(response.status()).toBe(200);
  return response.json();
}

test("a phone entered with an order offers that customer in the next dialog; 'Usar dados' fills the blanks and checks the address", async ({
  page,
}) => {
  const first = await openConsole(page);
  await first.searchFor("Avenida Tiradentes", "300");
  await expect(first.fee).toHaveValue("6,00");
  await first.complement.fill("Fundos");
  await first.customerName.fill("Otávio Volta");
  await first.phone.fill("(12) 3632-4455");
  await first.payment("Pix na entrega").click();
  await first.typeMoney(first.total, "3500");
  await first.submit.click();
  await expect(first.root).toBeHidden();

  const dialog = await OrderEntryDialog.open(page);
  // What the operator typed first is never replaced.
  await dialog.customerName.fill("Otávio V.");
  await typePhone(dialog, "+55 12 3632-4455");
  // The map named no neighbourhood for this address, so the line has none.
  await expect(
    dialog.knownCustomer.getByText("Cliente conhecido: Otávio Volta — Avenida Tiradentes, 300", {
      exact: true,
    }),
  ).toBeVisible();
  await dialog.useKnownCustomer.click();

  await expect(dialog.knownCustomer).toHaveCount(0);
  await expect(dialog.customerName).toHaveValue("Otávio V.");
  await expect(dialog.phone).toHaveValue("+55 12 3632-4455");
  await expect(dialog.street).toHaveValue("Avenida Tiradentes");
  await expect(dialog.number).toHaveValue("300");
  await expect(dialog.neighborhood).toHaveValue("");
  await expect(dialog.complement).toHaveValue("Fundos");
  // The filled address is looked up on the map as if the operator had asked for it.
  await expect(dialog.root).toContainText("Endereço encontrado");
  await expect(dialog.root).toContainText("0,7 km da loja");
  await expect(dialog.fee).toHaveValue("6,00");
  await expect(dialog.fee).not.toBeEditable();
});

const WRITINGS = ["+55 12 99123-4567", "12991234567", "(012) 99123 4567", "99123-4567"];

for (const writing of WRITINGS) {
  test(`the customer of (12) 99123-4567 is offered when the phone is typed as "${writing}"`, async ({
    page,
  }) => {
    const dialog = await openConsole(page);
    await typePhone(dialog, writing);
    await expect(dialog.knownCustomer.getByText(HELENA_OFFER, { exact: true })).toBeVisible();
    await expect(dialog.useKnownCustomer).toBeEnabled();
  });
}

interface TypedFirst {
  title: string;
  /** Fields the operator filled before taking the offer, with what they hold. */
  typed: Partial<Record<"street" | "number" | "complement", string>>;
  /** Every field after "Usar dados". */
  after: Record<
    "customerName" | "street" | "number" | "neighborhood" | "complement" | "reference",
    string
  >;
}

const TYPED_FIRST: TypedFirst[] = [
  {
    title: "a typed street and number keep the whole address the operator's",
    typed: { street: "Avenida Tiradentes", number: "300" },
    after: {
      customerName: HELENA.customerName,
      street: "Avenida Tiradentes",
      number: "300",
      neighborhood: "",
      complement: HELENA.complement,
      reference: HELENA.reference,
    },
  },
  {
    title: "a typed complement stays beside the known address",
    typed: { complement: "Casa 2" },
    after: {
      customerName: HELENA.customerName,
      street: HELENA.streetName,
      number: HELENA.streetNumber,
      neighborhood: HELENA.neighborhood,
      complement: "Casa 2",
      reference: HELENA.reference,
    },
  },
];

for (const typedFirst of TYPED_FIRST) {
  test(`'Usar dados' fills only blanks: ${typedFirst.title}`, async ({ page }) => {
    const dialog = await openConsole(page);
    for (const [field, text] of Object.entries(typedFirst.typed))
      await dialog[field as keyof TypedFirst["typed"]].fill(text);
    await typePhone(dialog, HELENA.customerPhone);
    await expect(dialog.knownCustomer.getByText(HELENA_OFFER, { exact: true })).toBeVisible();
    await dialog.useKnownCustomer.click();
    await expect(dialog.knownCustomer).toHaveCount(0);
    for (const [field, text] of Object.entries(typedFirst.after))
      await expect(dialog[field as keyof TypedFirst["after"]], field).toHaveValue(text);
  });
}

const NOT_OFFERED = [
  { title: "a number no order was entered with", phone: "(12) 98765-0000" },
  { title: "the same last eight digits under another area code", phone: "(11) 99123-4567" },
];

for (const notOffered of NOT_OFFERED) {
  test(`nothing is offered for ${notOffered.title}`, async ({ page }) => {
    const dialog = await openConsole(page);
    expect(await typePhone(dialog, notOffered.phone)).toEqual({ found: false });
    await expect(dialog.knownCustomer).toHaveCount(0);
    // The known number, typed next in the same dialog, is offered.
    await typePhone(dialog, HELENA.customerPhone);
    await expect(dialog.knownCustomer.getByText(HELENA_OFFER, { exact: true })).toBeVisible();
  });
}

test("a store that does not remember customers is offered nothing", async ({ page }) => {
  await desk.call("PATCH", "/store/me", { rememberCustomers: false });
  try {
    const dialog = await openConsole(page);
    expect(await typePhone(dialog, HELENA.customerPhone)).toEqual({ found: false });
    await expect(dialog.knownCustomer).toHaveCount(0);
    await expect(dialog.customerName).toHaveValue("");

    // Turned back on, the same customer is found again.
    await desk.call("PATCH", "/store/me", { rememberCustomers: true });
    // Another writing: the number already asked is not asked again in the same dialog.
    await typePhone(dialog, "+55 12 99123-4567");
    await expect(dialog.knownCustomer.getByText(HELENA_OFFER, { exact: true })).toBeVisible();
  } finally {
    await desk.call("PATCH", "/store/me", { rememberCustomers: true });
  }
});
