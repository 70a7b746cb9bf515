import type { WebDriverSession } from "./webdriver";

// The keyboard in the desktop window: keys go to whatever has the focus, as they would from the
// operator's keyboard (WebDriver's key codes for the keys that are not characters).

export const Key = {
  Tab: "\uE004",
  Enter: "\uE007",
  Escape: "\uE00C",
  ArrowUp: "\uE013",
  ArrowDown: "\uE015",
} as const;

/** Sends `keys` to the focused element. */
export async function pressKeys(session: WebDriverSession, keys: string): Promise<void> {
  await session.type(await session.find(":focus"), keys);
}

// What a reader hears for the focused element: its aria-label, its label's text, else its own
// text without the parts hidden from readers.
const FOCUSED_NAME = `const x = document.activeElement;
  if (!x || x === document.body) return "";
  if (x.hasAttribute("aria-label")) return x.getAttribute("aria-label").trim();
  const labelled = x.getAttribute("aria-labelledby");
  if (labelled) return labelled.split(" ").map((id) => document.getElementById(id)?.textContent ?? "").join(" ").trim();
  if (x.labels && x.labels.length > 0) return x.labels[0].textContent.trim();
  const copy = x.cloneNode(true);
  copy.querySelectorAll('[aria-hidden="true"]').forEach((hidden) => hidden.remove());
  return copy.textContent.trim();`;

export function focusedName(session: WebDriverSession): Promise<string> {
  return session.execute<string>(FOCUSED_NAME);
}

/** Waits until the focused element's name starts with `name`. */
export async function waitForFocusOn(session: WebDriverSession, name: string): Promise<void> {
  await session.waitFor(
    `return (() => { ${FOCUSED_NAME} })().startsWith(${JSON.stringify(name)});`,
    `the focus on "${name}"`,
  );
}

/** Presses Tab until the focused element's name starts with `name`; fails after `limit` presses. */
export async function tabTo(session: WebDriverSession, name: string, limit = 40): Promise<void> {
  const seen: string[] = [];
  for (let presses = 0; presses <= limit; presses += 1) {
    const current = await focusedName(session);
    if (current.startsWith(name)) return;
    seen.push(current);
    await pressKeys(session, Key.Tab);
  }
  throw new Error(`Tab never reached "${name}"; the focus went through: ${seen.join(" | ")}`);
}

/** Gives the focus to the first element matching `selector` whose text is `text`. */
export async function focusOn(session: WebDriverSession, selector: string, text: string) {
  const focused = await session.execute<boolean>(
    `const x = [...document.querySelectorAll(arguments[0])].find((e) => e.textContent.trim() === arguments[1]);
     if (x) x.focus();
     return Boolean(x) && document.activeElement === x;`,
    [selector, text],
  );
  if (!focused) throw new Error(`no ${selector} reading "${text}" took the focus`);
}
