import { expect, type Locator, type Page } from "@playwright/test";

// The shift's screens in the console as the operator uses them: opening the shift, the courier
// roster in the header with its daily rates and adjustments, the Conferência, the close
// sequence and the report it ends on. Dialogs are found by their titles.

/** A modal (dialog or confirmation) whose heading is exactly `title`. */
export const dialogTitled = (page: Page, title: string): Locator =>
  page.locator('[role="dialog"], [role="alertdialog"]').filter({
    has: page.getByRole("heading", { name: title, exact: true }),
  });

/**
 * Types into a money field key by key over whatever it shows, as the operator does ("6000"
 * shows 60,00).
 */
export async function typeMoney(field: Locator, digits: string): Promise<void> {
  await field.selectText();
  await field.pressSequentially(digits);
}

/** "Abrir turno" on the screen shown while no shift is open, and its confirmation. */
export async function openShiftInConsole(page: Page): Promise<void> {
  await page.getByRole("button", { name: "Abrir turno" }).click();
  const question = page.getByRole("alertdialog", { name: "Abrir turno?" });
  await question.getByRole("button", { name: "Abrir turno" }).click();
  await expect(page.getByRole("button", { name: "Fechar turno" })).toBeVisible();
}

/** The header's roster toggle ("1 livre de 2"). */
export const scheduleToggle = (page: Page): Locator =>
  page.getByRole("button", { name: /^(\d+ livres? de \d+|Carregando…)$/ });

/** The roster drop-down, opened if it is not. */
export async function openSchedule(page: Page): Promise<Locator> {
  const panel = page.getByRole("region", { name: "Escala do turno" });
  if (!(await panel.isVisible())) await scheduleToggle(page).click();
  await expect(panel).toBeVisible();
  return panel;
}

export interface ScheduledRate {
  /** The hint under the field, from the service's suggestion. */
  hint: string;
  /** What the field shows before the operator types. */
  suggested: string;
  /** Digits typed over it ("6000" for R$ 60,00). */
  typed: string;
}

/**
 * Adds the courier named `name` to the shift from the picker, typing his daily rate over the
 * suggested one in "Diária de …".
 */
export async function scheduleCourier(page: Page, name: string, rate: ScheduledRate) {
  const panel = await openSchedule(page);
  await panel.getByRole("button", { name: "+ Escalar motoboy" }).click();
  const picker = dialogTitled(page, "Escalar motoboy");
  await picker.getByRole("textbox", { name: "Buscar motoboy" }).fill(name);
  await picker.getByRole("button", { name: new RegExp(`^${name}(\\s|$)`) }).click();

  const rateDialog = dialogTitled(page, `Diária de ${name}`);
  const field = rateDialog.getByRole("textbox", { name: "Diária do dia" });
  await expect(field).toHaveValue(rate.suggested);
  await expect(rateDialog).toContainText(rate.hint);
  await typeMoney(field, rate.typed);
  await rateDialog.getByRole("button", { name: "Escalar motoboy" }).click();
  await expect(rateDialog).toHaveCount(0);
  await expect(picker).toHaveCount(0);
}

export interface AdjustmentEntry {
  sign: "+" | "−";
  /** Digits typed into "Valor" ("1000" for R$ 10,00). */
  digits: string;
  note: string;
}

/** Opens "Ajustes de …" from the courier's row in the roster. */
export async function openAdjustments(page: Page, name: string): Promise<Locator> {
  const panel = await openSchedule(page);
  await panel
    .getByRole("listitem", { name, exact: true })
    .getByRole("button", { name: /^Ajustes/ })
    .click();
  const dialog = dialogTitled(page, `Ajustes de ${name}`);
  await expect(dialog).toBeVisible();
  return dialog;
}

/** Enters one adjustment in an open "Ajustes de …" and waits for its row. */
export async function addAdjustment(dialog: Locator, entry: AdjustmentEntry): Promise<void> {
  await typeMoney(dialog.getByRole("textbox", { name: "Valor" }), entry.digits);
  await dialog.getByLabel("Motivo").fill(entry.note);
  const button = entry.sign === "+" ? "+ Acrescentar" : "\u2212 Descontar";
  await dialog.getByRole("button", { name: button }).click();
  await expect(dialog.getByRole("listitem").filter({ hasText: entry.note })).toBeVisible();
  await expect(dialog.getByRole("textbox", { name: "Valor" })).toHaveValue("");
}

/** "Conferência" in the header opens "Conferência de valores". */
export async function openReconciliation(page: Page): Promise<Locator> {
  await page.getByRole("button", { name: "Conferência", exact: true }).click();
  const dialog = dialogTitled(page, "Conferência de valores");
  await expect(dialog).toBeVisible();
  return dialog;
}

/** A card of the Conferência's fee sections ("Entregas com taxa não informada") by its order. */
export const feeCard = (section: Locator, displayId: string): Locator =>
  section.getByRole("article").filter({ hasText: `#${displayId}` });

/** A section of the Conferência by its heading. */
export const reconciliationSection = (dialog: Locator, heading: string): Locator =>
  dialog.getByRole("region", { name: heading, exact: true });

/** The header's "Fechar turno". */
export const closeShiftButton = (page: Page): Locator =>
  page.getByRole("button", { name: "Fechar turno", exact: true });

/** The report dialog, and one courier's card in it. */
export const reportDialog = (page: Page): Locator => dialogTitled(page, "Relatório do turno");
export const reportCard = (report: Locator, name: string): Locator =>
  report.getByRole("region", { name, exact: true });
