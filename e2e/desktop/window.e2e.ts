import { expect, test } from "@playwright/test";
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { demoAccount } from "../support/accounts";
import { DesktopHarness } from "../support/desktop";
import { artefactsDir } from "../support/paths";
import type { WebDriverSession } from "../support/webdriver";

const APP = "app://main";
const harness = new DesktopHarness();

const bodyHas = (text: string) =>
  `return document.body.innerText.includes(${JSON.stringify(text)});`;
const pathIs = (path: string) => `return location.pathname === ${JSON.stringify(path)};`;

async function clickButton(session: WebDriverSession, label: string): Promise<void> {
  const clicked = await session.execute<boolean>(
    `const b = [...document.querySelectorAll("button")].find((x) => x.textContent.trim() === arguments[0]);
     if (b) b.click();
     return Boolean(b);`,
    [label],
  );
  expect(clicked, `button "${label}"`).toBe(true);
}

/** Presses the confirmation dialog's button (the page's own button of the same name stays behind it). */
async function confirmInDialog(session: WebDriverSession, label: string): Promise<void> {
  const clicked = await session.execute<boolean>(
    `const b = [...document.querySelectorAll('[role="alertdialog"] button')].find((x) => x.textContent.trim() === arguments[0]);
     if (b) b.click();
     return Boolean(b);`,
    [label],
  );
  expect(clicked, `dialog button "${label}"`).toBe(true);
}

async function signIn(session: WebDriverSession, remember: boolean): Promise<void> {
  const owner = demoAccount("OWNER");
  await session.navigate(`${APP}/login`);
  await session.waitFor(bodyHas("Entre no painel da loja"), "the sign-in card");
  await session.type(await session.find('input[placeholder="E-mail"]'), owner.email);
  await session.type(await session.find('input[placeholder="Senha"]'), owner.password);
  const checkbox = await session.find('input[type="checkbox"]');
  const checked = await session.execute<boolean>("return arguments[0].checked;", [
    { "element-6066-11e4-a52e-4f735466cecf": checkbox },
  ]);
  if (checked !== remember) await session.click(checkbox);
  await clickButton(session, "Entrar");
  await session.waitFor(pathIs("/dashboard"), "the dashboard");
}

// What the program answers for a path on its private origin: status and content type.
async function served(session: WebDriverSession, path: string): Promise<string> {
  return session.executeAsync<string>(
    `const done = arguments[arguments.length - 1];
     fetch(arguments[0]).then((r) => done(r.status + " " + r.headers.get("content-type")), (e) => done(String(e)));`,
    [path],
  );
}

test.describe.serial("the desktop window", () => {
  test.beforeAll(async () => {
    await harness.start();
  });
  test.afterAll(async () => {
    await harness.stop();
  });

  test("opens the sign-in card from the embedded table, with the bridge in place", async () => {
    const session = await harness.openProgram();
    try {
      await session.navigate(`${APP}/`);
      await session.waitFor(pathIs("/login"), "the redirect to /login");
      await session.waitFor(bodyHas("Entre no painel da loja"), "the sign-in card");
      expect(await session.title()).toBe("Zumbra");
      expect(
        await session.execute<string>("return window.__ZUMBRA__ && window.__ZUMBRA__.label;"),
      ).toBe("main");
      // Shell mode offers to stay connected.
      expect(await session.execute<boolean>(bodyHas("Permanecer conectado"))).toBe(true);

      const script = await session.execute<string>(
        `return document.querySelector('script[type="module"]').getAttribute("src");`,
      );
      expect(script).toMatch(/^\/assets\/index-[\w-]+\.js$/);
      const cases: Array<[string, string]> = [
        [script, "200 text/javascript"],
        ["/logo-mini.png", "200 image/png"],
        ["/logo-completa.svg", "200 image/svg+xml"],
        ["/nao-existe.png", "200 text/html"],
        ["/relatorios/", "200 text/html"],
      ];
      for (const [path, expected] of cases) {
        expect(await served(session, path), path).toBe(expected);
      }
    } finally {
      await session.end();
    }
  });

  test("a reload at an unknown path gets the HTML document and the router takes over", async () => {
    const session = await harness.openProgram();
    try {
      await session.navigate(`${APP}/relatorios/semana/passada`);
      await session.waitFor(pathIs("/login"), "the router's redirect");
      expect(
        await session.execute<boolean>("return document.getElementById('root') !== null;"),
      ).toBe(true);
    } finally {
      await session.end();
    }
  });

  test("signing in reaches the dashboard; staying connected survives a restart", async () => {
    let session = await harness.openProgram();
    try {
      await signIn(session, true);
      await session.waitFor(bodyHas("Sair"), "the sign-out button");
      // Let the page paint the dashboard before the picture is taken.
      await session.executeAsync<null>(
        "const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done(null)));",
      );
      mkdirSync(artefactsDir, { recursive: true });
      const shot = await session.screenshot();
      writeFileSync(join(artefactsDir, "desktop-dashboard.png"), shot);
      await test.info().attach("dashboard", { body: shot, contentType: "image/png" });
    } finally {
      await session.end();
    }

    session = await harness.openProgram();
    try {
      await session.navigate(`${APP}/`);
      await session.waitFor(pathIs("/dashboard"), "the remembered session");
      await session.waitFor(bodyHas("Sair"), "the sign-out button");
      await clickButton(session, "Sair");
      await session.waitFor(bodyHas("Sair do painel?"), "the sign-out confirmation");
      await confirmInDialog(session, "Sair");
      await session.waitFor(pathIs("/login"), "the sign-in screen after signing out");
    } finally {
      await session.end();
    }
  });

  test("without staying connected the session ends with the program", async () => {
    let session = await harness.openProgram();
    try {
      await signIn(session, false);
    } finally {
      await session.end();
    }
    session = await harness.openProgram();
    try {
      await session.navigate(`${APP}/dashboard`);
      await session.waitFor(pathIs("/login"), "the sign-in screen");
    } finally {
      await session.end();
    }
  });
});
