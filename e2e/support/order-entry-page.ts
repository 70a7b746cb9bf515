import { expect, type Locator, type Page } from "@playwright/test";
import { pendingPanel } from "./console-page";

// The order entry dialog as the operator sees it: opened from the pending panel's footer, its
// fields by their labels (a label may end with "*" or a note, so names are matched by their
// start), the address block's found addresses and notices, the returning customer's offer.

export type PaymentChoice = "Dinheiro" | "Cartão na entrega" | "Pix na entrega" | "Já pago";

export class OrderEntryDialog {
  readonly root: Locator;

  constructor(readonly page: Page) {
    this.root = page.getByRole("dialog", { name: "Lançar pedido" });
  }

  /** Opens the dialog from "+ Lançar pedido" and waits for it. */
  static async open(page: Page): Promise<OrderEntryDialog> {
    await pendingPanel(page).getByRole("button", { name: "+ Lançar pedido" }).click();
    const dialog = new OrderEntryDialog(page);
    await expect(dialog.root).toBeVisible();
    return dialog;
  }

  private textbox(label: RegExp): Locator {
    return this.root.getByRole("textbox", { name: label });
  }

  get street(): Locator {
    return this.root.getByRole("combobox", { name: /^Rua/ });
  }
  get number(): Locator {
    return this.textbox(/^Número/);
  }
  /** The address search beside the number (the CEP's own "Buscar" comes after it). */
  get searchAddress(): Locator {
    return this.root.getByRole("button", { name: /^(Buscar|Buscando…)$/ }).first();
  }
  get neighborhood(): Locator {
    return this.textbox(/^Bairro/);
  }
  get postalCode(): Locator {
    return this.textbox(/^CEP/);
  }
  get searchPostalCode(): Locator {
    return this.root.getByRole("button", { name: "Buscar pelo CEP" });
  }
  get suggestions(): Locator {
    return this.root.getByRole("listbox", { name: "Sugestões de rua" });
  }
  get complement(): Locator {
    return this.textbox(/^Complemento/);
  }
  get reference(): Locator {
    return this.textbox(/^Referência/);
  }
  get fee(): Locator {
    return this.textbox(/^Taxa de entrega/);
  }
  get minutes(): Locator {
    return this.textbox(/^Tempo para entrega/);
  }
  get customerName(): Locator {
    return this.textbox(/^Nome do cliente/);
  }
  get phone(): Locator {
    return this.textbox(/^Telefone/);
  }
  get total(): Locator {
    return this.textbox(/^Valor total/);
  }
  get changeFor(): Locator {
    return this.textbox(/^Troco para/);
  }
  get drink(): Locator {
    return this.root.getByRole("checkbox", { name: /^Tem bebida/ });
  }
  /** The returning customer's line under the telephone ("Cliente conhecido: …"). */
  get knownCustomer(): Locator {
    return this.root.getByRole("status").filter({ hasText: /^Cliente conhecido/ });
  }
  get useKnownCustomer(): Locator {
    return this.knownCustomer.getByRole("button", { name: "Usar dados", exact: true });
  }
  get submit(): Locator {
    return this.root.getByRole("button", { name: /^(Lançar pedido|Lançando…)$/ });
  }
  get cancel(): Locator {
    return this.root.getByRole("button", { name: "Cancelar", exact: true });
  }

  payment(choice: PaymentChoice): Locator {
    return this.root.getByRole("button", { name: choice, exact: true });
  }

  /** A found address's button, by the start of the address the map service wrote. */
  foundAddress(formattedAddressStart: string): Locator {
    return this.root.getByRole("button", {
      name: new RegExp(`^${escapeRegExp(formattedAddressStart)}`),
    });
  }

  /** Types the address, then asks for it with the "Buscar" beside the number. */
  async searchFor(street: string, number: string): Promise<void> {
    await this.street.fill(street);
    await this.number.fill(number);
    await this.searchAddress.click();
  }

  /** Types into a money field key by key, as the operator does ("4200" shows 42,00). */
  async typeMoney(field: Locator, digits: string): Promise<void> {
    await field.click();
    await field.pressSequentially(digits);
  }
}

function escapeRegExp(text: string): string {
  return text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
}

/** Presses Tab until `target` has the focus; fails after `limit` presses. */
export async function tabTo(page: Page, target: Locator, limit = 40): Promise<void> {
  for (let presses = 0; presses < limit; presses += 1) {
    if (await target.evaluate((element) => element === document.activeElement)) return;
    await page.keyboard.press("Tab");
  }
  await expect(target, `reached with at most ${limit} presses of Tab`).toBeFocused();
}
