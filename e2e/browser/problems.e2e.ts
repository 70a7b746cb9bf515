import { expect, test } from "@playwright/test";
import { ServiceRefusal } from "../support/api-request";
import { expectPhotoShownThenClose, pendingCard, signInToConsole } from "../support/console-page";
import { Courier } from "../support/courier";
import { startOwnConsole, type OwnConsole } from "../support/own-console";
import { stripedPng } from "../support/photo";
import { StoreDesk } from "../support/store-api";

// A delivery that fails: the courier reports it from the street with a photo, the console shows
// it at once in the problems banner, the store lets him come back early, and the order returns
// to the pending list for a second try.

const PHOTO_WIDTH = 40;

let own: OwnConsole;
let desk: StoreDesk;
let courier: Courier;
let shiftId = "";

test.beforeAll(async () => {
  own = await startOwnConsole(62);
  desk = await StoreDesk.signIn(own.apiUrl, own.account("OWNER"), own.sandboxToken);
  shiftId = await desk.openShift();
  courier = await Courier.signIn(own.apiUrl, own.account("MOTOBOY"));
  await desk.schedule(shiftId, courier.id);
});

test.afterAll(async () => {
  await own?.stop();
});

test("a reported problem shows live with its photo, the return is allowed and the order comes back", async ({
  page,
}) => {
  const failing = await desk.receiveIfoodOrder({
    displayId: "7101",
    streetName: "Rua Sete de Setembro",
    streetNumber: "45",
    customerName: "Renato Alves",
  });
  const other = await desk.receiveIfoodOrder({
    displayId: "7102",
    streetName: "Rua Sete de Setembro",
    streetNumber: "300",
  });
  await desk.call("POST", "/route", {
    shiftId,
    orderIds: [failing.id, other.id],
    motoboyId: courier.id,
  });
  const route = await courier.routeWith(failing.id);
  await courier.dispatch(route.id);

  await signInToConsole(page, own.uiUrl, own.account("OWNER"));
  await expect(pendingCard(page, "7101")).toHaveCount(0);

  const problem = await courier.reportProblem(
    failing.id,
    "CUSTOMER_NOT_FOUND",
    "  Portão fechado, ninguém atende.  ",
  );
  await courier.uploadProblemPhoto(problem.id, stripedPng(PHOTO_WIDTH, 30));

  const row = page.getByLabel("Problema com a entrega #7101", { exact: true });
  await expect(row).toContainText(
    `${courier.name} · problema na entrega #7101: Cliente não encontrado · agora`,
  );
  await expect(row).toContainText("Portão fechado, ninguém atende.");

  await row.getByRole("button", { name: "Ver foto" }).click();
  await expectPhotoShownThenClose(page, "Foto do problema", PHOTO_WIDTH);

  // Ten minutes must pass before the courier may come back, unless the store allows it.
  const early = await courier.returnToStore(problem.id).catch((error: unknown) => error);
  expect(early).toBeInstanceOf(ServiceRefusal);
  expect((early as ServiceRefusal).code).toBe("RETURN_NOT_ALLOWED_YET");

  await row.getByRole("button", { name: "Liberar volta" }).click();
  await expect(row).toContainText("Volta liberada");
  await expect(row.getByRole("button", { name: "Liberar volta" })).toHaveCount(0);

  await courier.returnToStore(problem.id);
  await expect(row).toHaveCount(0);
  const back = pendingCard(page, "7101");
  await expect(back).toBeVisible();
  // The pill, with the tooltip screen readers also hear.
  await expect(back).toContainText(
    `2ª tentativa: Voltou com ${courier.name}: Cliente não encontrado`,
  );
  expect((await desk.order(failing.id)).status).toBe("PENDING");
  // The other order stays out with the courier.
  await expect(pendingCard(page, "7102")).toHaveCount(0);
});
