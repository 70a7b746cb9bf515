import { expect, test } from "@playwright/test";
import { pendingCard, signInToConsole } from "../support/console-page";
import { orderOfCustomer } from "../support/entered-orders";
import { unusedLoopbackPort } from "../support/loopback-port";
import { OrderEntryDialog } from "../support/order-entry-page";
import { startOwnConsole, type OwnConsole } from "../support/own-console";
import { StoreDesk } from "../support/store-api";

// The service asks a map server that does not answer (a loopback port nobody listens on): the
// address search says so and offers a retry, and the order is still entered, without a place
// on the map, with the fee typed by the operator.

const NO_ANSWER = "A busca de endereço não respondeu. Tente novamente.";

let own: OwnConsole;
let desk: StoreDesk;
let shiftId: string;

test.beforeAll(async () => {
  const deadPort = await unusedLoopbackPort();
  own = await startOwnConsole(66, [
    "--geocoder",
    "nominatim",
    "--geocoder-url",
    `http://127.0.0.1:${deadPort}`,
    "--geocoder-timeout-ms",
    "1000",
  ]);
  desk = await StoreDesk.signIn(own.apiUrl, own.account("OWNER"), own.sandboxToken);
  shiftId = await desk.openShift();
});

test.afterAll(async () => {
  await own?.stop();
});

test("with the address search down the fee is typed and the order is saved without a position", async ({
  page,
}) => {
  await signInToConsole(page, own.uiUrl, own.account("OWNER"));
  const dialog = await OrderEntryDialog.open(page);
  const answered = (path: string) =>
    page.waitForResponse((response) => response.url().endsWith(path));

  // A failed suggestion request shows no list and no message.
  const suggestAnswer = answered("/order/street-suggest");
  await dialog.street.pressSequentially("Rua Duque de Caxias");
  expect((await suggestAnswer).status()).toBe(502);
  await expect(dialog.suggestions).toBeHidden();
  await expect(dialog.root).not.toContainText(NO_ANSWER);

  await dialog.number.fill("120");
  await dialog.searchAddress.click();
  const notice = dialog.root.getByRole("alert").filter({ hasText: NO_ANSWER });
  await expect(notice).toBeVisible();
  await expect(dialog.fee).toBeEditable();

  // The retry asks again and meets the same silence.
  const retried = answered("/order/address-preview");
  await dialog.root.getByRole("button", { name: "Tentar novamente" }).click();
  expect((await retried).status()).toBe(502);
  await expect(notice).toBeVisible();

  await dialog.typeMoney(dialog.fee, "800");
  await expect(dialog.fee).toHaveValue("8,00");
  await dialog.customerName.fill("Elisa Sem Mapa");
  await dialog.payment("Cartão na entrega").click();
  await dialog.typeMoney(dialog.total, "5500");
  await dialog.submit.click();
  await expect(dialog.root).toBeHidden();

  const order = await orderOfCustomer(desk, shiftId, "Elisa Sem Mapa");
  const card = pendingCard(page, order.displayId);
  await expect(card.getByText("Cartão R$ 55,00", { exact: true })).toBeVisible();
  await expect(card).toContainText("Rua Duque de Caxias, 120");
  expect(order).toMatchObject({
    latitude: null,
    longitude: null,
    coordinateSource: null,
    deliveryFee: 8,
    paymentMethod: "CREDIT",
    amountToCollect: 55,
  });
  expect(order.feeSetManuallyAt).not.toBeNull();
});
