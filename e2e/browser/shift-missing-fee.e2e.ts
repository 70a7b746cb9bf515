import { expect, test, type Page } from "@playwright/test";
import { ServiceRefusal } from "../support/api-request";
import { signInToConsole } from "../support/console-page";
import { Courier } from "../support/courier";
import { startOwnConsole, type OwnConsole } from "../support/own-console";
import {
  closeShiftButton,
  dialogTitled,
  feeCard,
  reconciliationSection,
  typeMoney,
} from "../support/shift-console";
import { SandboxIfood } from "../support/shift-marketplace";
import { StoreDesk } from "../support/store-api";

// A shift whose delivered orders have no fee cannot be closed: the console names the deliveries
// and sends the operator to the Conferência, and the shift stays open (the service refuses the
// close too) until every fee is informed or waived.

let own: OwnConsole;
let desk: StoreDesk;
let courier: Courier;
let shiftId = "";

test.beforeAll(async () => {
  own = await startOwnConsole(77);
  desk = await StoreDesk.signIn(own.apiUrl, own.account("OWNER"), own.sandboxToken);
  const ifood = await SandboxIfood.of(desk, own.apiUrl, own.sandboxToken);
  courier = await Courier.signIn(own.apiUrl, own.account("MOTOBOY", 0));
  shiftId = await desk.openShift();
  await desk.call("POST", `/shift/${shiftId}/motoboy`, { motoboyId: courier.id, dailyRate: 50 });
  // Two orders without a delivery point (nothing prices them) and one the fee bands price.
  const orderIds = [
    await ifood.place({ displayId: "9201", streetName: "Rua Jacques Felix", streetNumber: "10" }),
    await ifood.place({ displayId: "9202", streetName: "Rua Jacques Felix", streetNumber: "20" }),
    await ifood.place({
      displayId: "9203",
      streetName: "Rua Visconde do Rio Branco",
      streetNumber: "30",
      point: "near",
    }),
  ];
  const route = await desk.call<{ id: string }>("POST", "/route", {
    shiftId,
    orderIds,
    motoboyId: courier.id,
  });
  await courier.dispatch(route.id);
  for (const orderId of orderIds) await courier.markDelivered(orderId);
});

test.afterAll(async () => {
  await own?.stop();
});

const refusal = (page: Page) =>
  page.getByRole("alertdialog", { name: "Turno ainda não pode ser fechado" });

async function shiftStatus(): Promise<string> {
  return (await desk.call<{ status: string }>("GET", "/shift/current")).status;
}

test("missing fees keep the shift open, named in the refusal, until the Conferência settles them", async ({
  page,
}) => {
  await signInToConsole(page, own.uiUrl, own.account("OWNER"));

  await closeShiftButton(page).click();
  await expect(refusal(page)).toContainText(`#9201 · ${courier.name}`);
  await expect(refusal(page)).toContainText(`#9202 · ${courier.name}`);
  await expect(refusal(page)).not.toContainText("#9203");
  await expect(refusal(page)).toContainText(
    "Estas entregas estão com a taxa não informada. Informe o valor ou marque como “Isenta” na Conferência.",
  );
  await refusal(page).getByRole("button", { name: "Voltar" }).click();
  await expect(refusal(page)).toHaveCount(0);
  await expect(closeShiftButton(page)).toBeEnabled();
  expect(await shiftStatus()).toBe("OPEN");

  // Another computer asking the service directly is refused as well.
  const direct = await desk
    .call("PATCH", `/shift/${shiftId}/close`)
    .catch((error: unknown) => error);
  expect(direct).toBeInstanceOf(ServiceRefusal);
  expect((direct as ServiceRefusal).code).toBe("MISSING_FEES");

  // "Abrir Conferência" leads to the fees; one is informed there.
  await closeShiftButton(page).click();
  await refusal(page).getByRole("button", { name: "Abrir Conferência" }).click();
  await expect(refusal(page)).toHaveCount(0);
  const reconciliation = dialogTitled(page, "Conferência de valores");
  const missing = reconciliationSection(reconciliation, "Entregas com taxa não informada");
  await expect(missing).toContainText(
    "Informe o valor ou marque como “Isenta”. O turno só pode ser fechado depois disso.",
  );
  await expect(feeCard(missing, "9201")).toBeVisible();
  await expect(feeCard(missing, "9202")).toBeVisible();
  await typeMoney(
    feeCard(missing, "9201").getByRole("textbox", { name: "Taxa de entrega" }),
    "950",
  );
  await feeCard(missing, "9201").getByRole("button", { name: "Informar" }).click();
  await expect(feeCard(missing, "9201")).toHaveCount(0);
  await reconciliation.getByRole("button", { name: "Fechar" }).click();

  // The one left is still named, alone.
  await closeShiftButton(page).click();
  await expect(refusal(page)).toContainText(`#9202 · ${courier.name}`);
  await expect(refusal(page)).not.toContainText("#9201");
  await expect(refusal(page)).toContainText(
    "Esta entrega está com a taxa não informada. Informe o valor ou marque como “Isenta” na Conferência.",
  );
  await refusal(page).getByRole("button", { name: "Voltar" }).click();
  expect(await shiftStatus()).toBe("OPEN");
  const stillMissing = await desk.call<{ displayId: string }[]>(
    "GET",
    `/shift/${shiftId}/missing-fees`,
  );
  expect(stillMissing.map((fee) => fee.displayId)).toEqual(["9202"]);
});
