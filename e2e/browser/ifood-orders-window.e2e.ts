import { expect, test, type Locator, type Page } from "@playwright/test";
import { signInToConsole } from "../support/console-page";
import { startOwnConsole, type OwnConsole } from "../support/own-console";
import { SandboxIfood } from "../support/shift-marketplace";
import { StoreDesk } from "../support/store-api";

// The iFood orders page on the desktop window's smallest sizes: the five stages and the details
// panel of a selected order are all reachable, nothing cut off at the side, the page itself never
// scrolls (the stages scroll sideways as one strip, each list downwards).

let own: OwnConsole;
let desk: StoreDesk;
let ifood: SandboxIfood;

test.beforeAll(async () => {
  own = await startOwnConsole(81);
  desk = await StoreDesk.signIn(own.apiUrl, own.account("OWNER"), own.sandboxToken);
  ifood = await SandboxIfood.of(desk, own.apiUrl, own.sandboxToken);
  await desk.openShift();
});

test.afterAll(async () => {
  await own?.stop();
});

const STAGES = ["Novo", "Em preparo", "Despachado", "Entregue", "Cancelado"];

/** How far each element inside `region` reaches past its sides (0 when it stays within). */
function overflowOf(region: Locator): Promise<string[]> {
  return region.evaluate((element) => {
    const box = element.getBoundingClientRect();
    const out: string[] = [];
    for (const inner of element.querySelectorAll<HTMLElement>("*")) {
      const rect = inner.getBoundingClientRect();
      if (rect.width === 0) continue;
      const past = Math.max(box.left - rect.left, rect.right - box.right);
      if (past > 0.5) out.push(`${inner.tagName}.${inner.className} ${past.toFixed(1)}px`);
    }
    return out;
  });
}

async function expectPageFits(page: Page) {
  const size = await page.evaluate(() => ({
    width: document.documentElement.scrollWidth,
    height: document.documentElement.scrollHeight,
    innerWidth: window.innerWidth,
    innerHeight: window.innerHeight,
  }));
  expect(size.width).toBeLessThanOrEqual(size.innerWidth);
  expect(size.height).toBeLessThanOrEqual(size.innerHeight);
}

for (const viewport of [
  { width: 1024, height: 700 },
  { width: 1280, height: 720 },
]) {
  test(`every stage and the details panel are whole at ${viewport.width}×${viewport.height}`, async ({
    page,
  }) => {
    await page.setViewportSize(viewport);
    await signInToConsole(page, own.uiUrl, own.account("OWNER"));
    const suffix = String(viewport.width).slice(0, 2);
    const street = {
      streetName: "Rua Visconde do Rio Branco",
      point: "near",
    } as const;
    const preparing = `${suffix}01`;
    await ifood.place({ displayId: preparing, streetNumber: "10", ...street });
    await ifood.send({
      displayId: `${suffix}02`,
      streetNumber: "20",
      confirmed: false,
      ...street,
    });
    await ifood.place({
      displayId: `${suffix}03`,
      streetNumber: "30",
      ...street,
    });
    await ifood.cancel(`${suffix}03`);

    await page.goto(`${own.uiUrl}/pedidos-ifood`);
    await expect(page.getByRole("heading", { name: "Pedidos iFood" })).toBeVisible();
    const stage = (name: string) => page.getByRole("region", { name, exact: true });
    await expect(stage("Cancelado").getByRole("article", { name: `#${suffix}03` })).toHaveCount(1);
    await expectPageFits(page);

    for (const name of STAGES) {
      await stage(name).scrollIntoViewIfNeeded();
      // Whole but for a fraction of a pixel (column widths are not whole pixels).
      await expect(stage(name)).toBeInViewport({ ratio: 0.99 });
      expect(await overflowOf(stage(name))).toEqual([]);
    }

    await stage("Em preparo").scrollIntoViewIfNeeded();
    await stage("Em preparo")
      .getByRole("article", { name: `#${preparing}` })
      .getByRole("button")
      .first()
      .click();
    const details = page.getByRole("complementary", {
      name: "Detalhe do pedido",
    });
    await expect(details.getByRole("button", { name: "Solicitar cancelamento" })).toBeVisible();
    await expect(details).toBeInViewport({ ratio: 1 });
    await expect(details.getByRole("button", { name: "Solicitar cancelamento" })).toBeInViewport({
      ratio: 1,
    });
    expect(await overflowOf(details)).toEqual([]);
    await expectPageFits(page);
  });
}
