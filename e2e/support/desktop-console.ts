import { expect, test } from "@playwright/test";
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { artefactsDir } from "./paths";
import type { DemoAccount } from "./service";
import type { WebDriverSession } from "./webdriver";

// The dispatch console in the desktop window, driven through WebDriver. Texts are read with
// textContent: innerText would hand back what CSS writes in capitals ("PENDENTES"), not the text.

/** Where the program serves its UI from memory. */
export const DESKTOP_APP = "app://main";

/** A page-side check: the page's text contains `text`. */
export const bodyHas = (text: string) =>
  `return document.body.textContent.includes(${JSON.stringify(text)});`;

/**
 * Page-side source defining `nameOf(x)`: an element's name as a reader hears it — its aria-label,
 * else its text without the parts hidden from readers (a button's keyboard hint, for instance).
 */
export const NAME_OF = `const nameOf = (x) => {
  if (x.hasAttribute("aria-label")) return x.getAttribute("aria-label");
  const copy = x.cloneNode(true);
  copy.querySelectorAll('[aria-hidden="true"]').forEach((hidden) => hidden.remove());
  return copy.textContent.trim();
};`;

const findEnabled = (selector: string, label: string) =>
  `${NAME_OF}
   return [...document.querySelectorAll(${JSON.stringify(selector)})].find((x) =>
     nameOf(x) === ${JSON.stringify(label)} && !x.disabled) ?? null;`;

/** Clicks the first enabled element matching `selector` whose name is `label`; fails if none. */
export async function press(
  session: WebDriverSession,
  selector: string,
  label: string,
): Promise<void> {
  const clicked = await session.execute<boolean>(
    `const b = (() => { ${findEnabled(selector, label)} })();
     if (b) b.click();
     return Boolean(b);`,
    [],
  );
  expect(clicked, `${selector} "${label}"`).toBe(true);
}

/** Waits for such an element to be there and enabled, then clicks it. */
export async function waitAndPress(
  session: WebDriverSession,
  selector: string,
  label: string,
): Promise<void> {
  await session.waitFor(
    `return (() => { ${findEnabled(selector, label)} })() !== null;`,
    `${selector} "${label}"`,
  );
  await press(session, selector, label);
}

/** Opens the sign-in page and signs in as `account`; the caller waits for the screen that follows. */
export async function signInOnDesktop(
  session: WebDriverSession,
  account: Pick<DemoAccount, "email" | "password">,
): Promise<void> {
  await session.navigate(`${DESKTOP_APP}/login`);
  await session.waitFor(bodyHas("Entre no painel da loja"), "the sign-in card");
  await session.type(await session.find('input[placeholder="E-mail"]'), account.email);
  await session.type(await session.find('input[placeholder="Senha"]'), account.password);
  await press(session, "button", "Entrar");
}

/** Keeps a picture of the window, once two frames have been drawn, beside the run's artefacts. */
export async function keepScreenshot(
  session: WebDriverSession,
  fileName: string,
  title: string,
): Promise<void> {
  await session.executeAsync<null>(
    "const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done(null)));",
  );
  mkdirSync(artefactsDir, { recursive: true });
  const shot = await session.screenshot();
  writeFileSync(join(artefactsDir, fileName), shot);
  await test.info().attach(title, { body: shot, contentType: "image/png" });
}
