import { expect, test } from "@playwright/test";
import { DesktopHarness } from "../support/desktop";
import { RealPointer } from "../support/pointer";
import { UpdateServer } from "../support/update-server";
import type { WebDriverSession } from "../support/webdriver";
import { onScreen } from "../support/window-geometry";

// The start-up update gate in the real window against a real release server: HTTPS on loopback,
// a test authority and a signing key the program was built to trust.
const APP = "app://main";
const harness = new DesktopHarness();
const server = new UpdateServer();

const bodyHas = (text: string) =>
  `return document.body.innerText.includes(${JSON.stringify(text)});`;
const SIGN_IN = "Entre no painel da loja";
// An installer for this test: the updater checks the signature and the "MZ" start, not more.
const INSTALLER = Buffer.concat([Buffer.from("MZ"), Buffer.alloc(256 * 1024, 0x5a)]);

function minutesNow(): number {
  const now = new Date();
  return now.getHours() * 60 + now.getMinutes();
}

// The version label's tooltip, shown by the real pointer resting on the label.
async function versionTooltip(session: WebDriverSession, pointer: RealPointer): Promise<string> {
  await session.waitFor(
    "return Boolean(document.querySelector('.version-label'));",
    "the version label",
  );
  await pointer.moveTo({ x: 0, y: 500 });
  await pointer.moveTo(await onScreen(session, ".version-label"));
  await session.waitFor("return Boolean(document.querySelector('.tooltip'));", "the tooltip");
  return session.execute<string>("return document.querySelector('.tooltip').innerText;");
}

// The tooltip's text with its HH:MM, checked to be the time of the check, taken out.
function withoutTime(text: string, from: number, to: number): string {
  const match = /às (\d{2}):(\d{2})/.exec(text);
  expect(match, text).not.toBeNull();
  const minutes = Number(match?.[1]) * 60 + Number(match?.[2]);
  expect(minutes).toBeGreaterThanOrEqual(from);
  expect(minutes).toBeLessThanOrEqual(to);
  return text.replace(/às \d{2}:\d{2}/, "às HH:MM");
}

test.describe.serial("the update gate in the real window", () => {
  let session: WebDriverSession;
  let pointer: RealPointer;

  test.beforeAll(async () => {
    await server.start();
    await harness.start();
    pointer = new RealPointer(harness.env);
    session = await harness.openProgram();
  });
  test.afterAll(async () => {
    await session.end();
    await harness.stop();
    await server.stop();
  });

  test("no update: the screens wait for the check, then the tooltip says the version is current", async () => {
    server.publish({ kind: "no-update", delayMs: 1500 });
    const from = minutesNow();
    await session.navigate(`${APP}/login`);
    await session.waitFor(bodyHas("Abrindo o Zumbra…"), "the opening notice");
    expect(await session.execute<boolean>(bodyHas(SIGN_IN))).toBe(false);
    await session.waitFor(bodyHas(SIGN_IN), "the sign-in card");
    expect(await session.execute<boolean>(bodyHas("Abrindo o Zumbra…"))).toBe(false);

    const tooltip = withoutTime(await versionTooltip(session, pointer), from, minutesNow());
    expect(tooltip).toBe("Versão mais recente instalada. Última verificação às HH:MM.");
    const asked = server.requests.filter((r) => r.path === "/desktop/latest.json");
    expect(asked.length).toBeGreaterThan(0);
    expect(asked[0].headers.accept).toBe("application/json");
    expect(asked[0].headers["user-agent"]).toBe("Zumbra-updater/0.2.45");
  });

  test("a signed newer version is downloaded at once with its progress shown", async () => {
    server.publish({
      kind: "release",
      release: {
        version: "0.2.46",
        served: INSTALLER,
        signed: INSTALLER,
        pieces: 8,
        pieceDelayMs: 400,
      },
    });
    const from = minutesNow();
    await session.navigate(`${APP}/login`);
    await session.waitFor(bodyHas("Atualizando o Zumbra…"), "the updating notice");
    expect(
      await session.execute<boolean>(
        bodyHas("Não feche o Zumbra. Ele será reiniciado automaticamente na nova versão."),
      ),
    ).toBe(true);
    // The bar follows the bytes received against the announced size.
    await session.waitFor(
      `const bar = document.querySelector('[role="progressbar"]');
       const value = Number(bar && bar.getAttribute("aria-valuenow"));
       return value > 0 && value < 100;`,
      "a partly filled progress bar",
    );
    // This build cannot replace itself: the download is verified, then the program goes on in
    // the running version and says so.
    await session.waitFor(bodyHas(SIGN_IN), "the sign-in card after the download");
    const tooltip = withoutTime(await versionTooltip(session, pointer), from, minutesNow());
    expect(tooltip).toBe(
      "Não foi possível instalar a nova versão encontrada às HH:MM. " +
        "Não foi possível baixar ou instalar a nova versão.",
    );
    expect(server.requests.some((r) => r.path === "/desktop/zumbra_0.2.46_amd64.deb")).toBe(true);
  });

  test("a tampered installer is refused by the signature check", async () => {
    const tampered = Buffer.from(INSTALLER);
    tampered[1000] ^= 0xff;
    server.publish({
      kind: "release",
      release: {
        version: "0.2.46",
        served: tampered,
        signed: INSTALLER,
        pieces: 2,
        pieceDelayMs: 50,
      },
    });
    const from = minutesNow();
    await session.navigate(`${APP}/login`);
    await session.waitFor(bodyHas(SIGN_IN), "the sign-in card after the refused download");
    const tooltip = withoutTime(await versionTooltip(session, pointer), from, minutesNow());
    expect(tooltip).toBe(
      "Não foi possível instalar a nova versão encontrada às HH:MM. " +
        "O instalador baixado foi recusado na verificação de segurança e não foi instalado. " +
        "Avise o suporte.",
    );
  });
});
