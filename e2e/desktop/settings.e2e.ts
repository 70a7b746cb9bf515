import { expect, test } from "@playwright/test";
import { demoAccount } from "../support/accounts";
import { DesktopHarness } from "../support/desktop";
import {
  bodyHas,
  DESKTOP_APP,
  keepScreenshot,
  press,
  signInOnDesktop,
  waitAndPress,
} from "../support/desktop-console";
import type { WebDriverSession } from "../support/webdriver";

// The settings page in the real window: reached from the dashboard's "Configurações", and the
// data-use terms read from its card in a reader whose text scrolls inside the window.

const SETTINGS_STORE = 6;
const TERMS_TITLE = "Termo de uso de dados do Zumbra";
const harness = new DesktopHarness();

// Page-side: the terms reader, and the element of it whose content overflows and scrolls.
const READER = `const reader = [...document.querySelectorAll('[role="dialog"]')].find((d) =>
    d.querySelector("h1, h2, h3")?.textContent.trim() === ${JSON.stringify(TERMS_TITLE)});
  const scroller = reader && [reader, ...reader.querySelectorAll("*")].find((x) =>
    /(auto|scroll)/.test(getComputedStyle(x).overflowY) && x.scrollHeight > x.clientHeight + 40);`;

interface ReaderScroll {
  top: number;
  /** The reader fits inside the window, its close button included. */
  fits: boolean;
  /** The last section's heading is inside the scroller's visible box. */
  lastSectionShown: boolean;
}

function readerScroll(session: WebDriverSession): Promise<ReaderScroll> {
  return session.execute<ReaderScroll>(
    `${READER}
     const box = reader.getBoundingClientRect();
     const close = [...reader.querySelectorAll("button")].find((b) => b.textContent.trim() === "Fechar");
     const last = [...scroller.querySelectorAll("h1, h2, h3, h4")].find((h) =>
       h.textContent.trim() === "6. Contato");
     const view = scroller.getBoundingClientRect();
     const heading = last.getBoundingClientRect();
     return {
       top: scroller.scrollTop,
       fits: box.top >= 0 && box.bottom <= window.innerHeight &&
         close.getBoundingClientRect().bottom <= window.innerHeight,
       lastSectionShown: heading.top >= view.top && heading.bottom <= view.bottom,
     };`,
  );
}

test.describe.serial("the settings page in the desktop window", () => {
  test.beforeAll(async () => {
    await harness.start();
  });
  test.afterAll(async () => {
    await harness.stop();
  });

  test("opens from the dashboard and the terms reader scrolls", async () => {
    test.setTimeout(120_000);
    const owner = demoAccount("OWNER", SETTINGS_STORE);
    const session = await harness.openProgram();
    try {
      await signInOnDesktop(session, owner);
      await session.waitFor(bodyHas("Nenhum turno aberto"), "the pre-open screen", 30_000);

      await press(session, "button", "Configurações");
      await session.waitFor(bodyHas("Minha senha"), "the settings page", 30_000);
      expect(await session.url()).toBe(`${DESKTOP_APP}/configuracoes`);
      // The store's owner accepted the terms when the run began.
      await session.waitFor(bodyHas("Aceito por Dono Demo 7 em "), "the terms card's status");

      await waitAndPress(session, "button", "Ler termo");
      await session.waitFor(
        `${READER} return Boolean(scroller);`,
        "the terms reader with its text overflowing",
      );
      const before = await readerScroll(session);
      expect(before).toMatchObject({ top: 0, fits: true, lastSectionShown: false });

      await session.execute(`${READER} scroller.scrollBy(0, 300);`);
      await session.waitFor(`${READER} return scroller.scrollTop > 0;`, "the text scrolled");
      await session.execute(`${READER} scroller.scrollTo(0, scroller.scrollHeight);`);
      await session.waitFor(
        `${READER} return scroller.scrollTop + scroller.clientHeight >= scroller.scrollHeight - 1;`,
        "the end of the text",
      );
      const after = await readerScroll(session);
      expect(after.top).toBeGreaterThan(before.top);
      expect(after).toMatchObject({ fits: true, lastSectionShown: true });
      await keepScreenshot(session, "desktop-settings-terms.png", "terms reader scrolled");

      await press(session, '[role="dialog"] button', "Fechar");
      await session.waitFor(`${READER} return !reader;`, "the reader closed");
    } finally {
      await session.end();
    }
  });
});
