import { expect, test } from "@playwright/test";
import { startOwnConsole, type OwnConsole } from "../support/own-console";
import {
  expectSettingsPage,
  openSettingsFromDashboard,
  settingsCard,
  signInToDashboard,
} from "../support/settings-page";

// Where WhatsApp conversations open is this computer's choice: kept across page loads, and
// followed by every phone number the screens show (here the couriers' on the settings page).

let own: OwnConsole;

test.beforeAll(async () => {
  own = await startOwnConsole(75);
});

test.afterAll(async () => {
  await own?.stop();
});

test("choosing the WhatsApp program survives a reload and changes the phone links", async ({
  page,
}) => {
  await signInToDashboard(page, own.uiUrl, own.account("OWNER"));
  await openSettingsFromDashboard(page);
  const choice = page.getByRole("group", { name: "Abrir conversas do WhatsApp no" });
  // The group's legend is its visible title.
  await expect(choice.getByText("Abrir conversas do WhatsApp no", { exact: true })).toBeVisible();
  const web = choice.getByRole("radio", { name: "WhatsApp Web (navegador)" });
  const program = choice.getByRole("radio", { name: "WhatsApp Desktop (programa)" });
  await expect(web).toBeChecked();
  await expect(program).not.toBeChecked();

  const couriers = settingsCard(page, "Motoboys");
  await couriers.getByRole("button", { name: "Motoboys cadastrados (3)" }).click();
  const firstCourierPhone = couriers.getByRole("link", { name: "(12) 98100-0001" });
  await expect(firstCourierPhone).toHaveAttribute(
    "href",
    "https://web.whatsapp.com/send?phone=5512981000001",
  );

  // No save button: choosing is saving.
  await program.check();
  await expect(program).toBeChecked();
  await expect(web).not.toBeChecked();
  await expect(firstCourierPhone).toHaveAttribute("href", "whatsapp://send?phone=5512981000001");

  await page.reload();
  await expectSettingsPage(page);
  await expect(program).toBeChecked();
  await expect(web).not.toBeChecked();
  await couriers.getByRole("button", { name: "Motoboys cadastrados (3)" }).click();
  await expect(firstCourierPhone).toHaveAttribute("href", "whatsapp://send?phone=5512981000001");

  // And back: the web again, after another reload too.
  await web.check();
  await page.reload();
  await expectSettingsPage(page);
  await expect(web).toBeChecked();
});
