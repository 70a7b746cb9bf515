import { expect, test } from "@playwright/test";
import { bridgeCall } from "../support/bridge";
import { DesktopHarness } from "../support/desktop";
import type { WebDriverSession } from "../support/webdriver";

const APP = "app://main";
const harness = new DesktopHarness();

test.describe.serial("the window chrome and the bridge in the real window", () => {
  let session: WebDriverSession;

  test.beforeAll(async () => {
    await harness.start();
    session = await harness.openProgram();
    await session.navigate(`${APP}/login`);
    await session.waitFor(
      "return Boolean(document.querySelector('.window-title-bar'));",
      "the title bar",
    );
  });
  test.afterAll(async () => {
    await session.end();
    await harness.stop();
  });

  test("draws its own title bar, drag areas and eight resize edges", async () => {
    const chrome = await session.execute<{
      buttons: string[];
      deep: number;
      edges: string[];
    }>(
      `return {
         buttons: [...document.querySelectorAll(".window-title-bar button")].map((b) => b.getAttribute("aria-label")),
         deep: document.querySelectorAll('.window-title-bar [data-zumbra-drag-region="deep"]').length,
         edges: [...document.querySelectorAll(".resize-edge")].map((e) => e.dataset.direction),
       };`,
    );
    // The maximise button shows the state the shell reports.
    const maximized = (await bridgeCall(session, "windowIsMaximized")) as {
      ok: boolean;
    };
    expect(chrome.buttons).toEqual([
      "Minimizar",
      maximized.ok ? "Restaurar" : "Maximizar",
      "Fechar",
    ]);
    expect(chrome.deep).toBe(2);
    expect(chrome.edges).toEqual([
      "North",
      "South",
      "West",
      "East",
      "NorthWest",
      "NorthEast",
      "SouthWest",
      "SouthEast",
    ]);
  });

  test("the maximise button shows the window's state", async () => {
    const maximized = (await bridgeCall(session, "windowIsMaximized")) as {
      ok: boolean;
    };
    const label = maximized.ok ? "Restaurar" : "Maximizar";
    await session.waitFor(
      `return Boolean(document.querySelector('.window-title-bar button[aria-label="${label}"]'));`,
      `the ${label} button`,
    );
    // Without a window manager the request changes nothing, but it is granted and answered.
    expect(await bridgeCall(session, "windowToggleMaximizeFromDrag")).toEqual({
      ok: null,
    });
  });

  test("answers window queries with the real window's geometry", async () => {
    expect(await bridgeCall(session, "windowScaleFactor")).toEqual({ ok: 1 });
    expect(await bridgeCall(session, "windowIsMinimized")).toEqual({
      ok: false,
    });
    const monitors = (await bridgeCall(session, "listMonitors")) as {
      ok: { size: { width: number; height: number } }[];
    };
    expect(monitors.ok.map((m) => m.size)).toEqual([{ width: 1920, height: 1080 }]);
    const size = (await bridgeCall(session, "windowOuterSize")) as {
      ok: { width: number; height: number };
    };
    expect(size.ok.width).toBeGreaterThan(0);
    expect(await bridgeCall(session, "windowSetPosition", { x: 10, y: 20 })).toEqual({ ok: null });
    expect(await bridgeCall(session, "windowStartResize", { direction: "Up" })).toEqual({
      error: "Direção de redimensionamento inválida.",
    });
  });

  test("refuses what the permission set does not grant, and file addresses", async () => {
    expect(await bridgeCall(session, "createWindow", { label: "second" })).toEqual({
      error: 'A operação "createWindow" não é permitida nesta janela.',
    });
    expect(await bridgeCall(session, "openUrl", { url: "file:///etc/passwd" })).toEqual({
      error:
        "Este endereço não pode ser aberto: só são aceitos links http, https, mailto, tel e whatsapp.",
    });
  });

  test("a refused update check leaves the program running", async () => {
    const outcome = (await bridgeCall(session, "checkUpdate", {
      timeoutMs: 5000,
    })) as {
      error?: string;
    };
    expect(outcome.error).toBeDefined();
    expect(await bridgeCall(session, "appVersion")).toEqual({ ok: "0.2.45" });
  });
});
