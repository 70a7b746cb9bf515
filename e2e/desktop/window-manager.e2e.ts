import { expect, test } from "@playwright/test";
import { bridgeValue } from "../support/bridge";
import { DesktopHarness } from "../support/desktop";
import { RealPointer } from "../support/pointer";
import type { WebDriverSession } from "../support/webdriver";
import { dragWindow, geometry, onScreen, waitForGeometry } from "../support/window-geometry";

// The window operations acted on by a real window manager (openbox) and driven by the real mouse.
const APP = "app://main";
const SCREEN = { width: 1920, height: 1080 };
const RESTORED = { width: 1440, height: 900 };
const harness = new DesktopHarness();

// Whether `moved` is `expected` pixels, or short of it by at most `slack`.
const within = (moved: number, expected: number, slack: number) =>
  moved <= expected && moved >= expected - slack;

const maximiseButtonIs = (label: string) =>
  `return Boolean(document.querySelector('.window-title-bar button[aria-label="${label}"]'));`;

test.describe.serial("the window under a window manager", () => {
  let session: WebDriverSession;
  let pointer: RealPointer;

  test.beforeAll(async () => {
    await harness.start({ windowManager: true });
    pointer = new RealPointer(harness.env);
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

  test("opens maximised on the whole screen; the maximise button restores it, centred", async () => {
    await waitForGeometry(
      session,
      (g) => g.maximized && g.x === 0 && g.y === 0 && g.width === SCREEN.width,
      "the maximised window",
    );
    await session.waitFor(maximiseButtonIs("Restaurar"), "the restore icon");

    await pointer.click(
      await onScreen(session, '.window-title-bar button[aria-label="Restaurar"]'),
    );
    const restored = await waitForGeometry(session, (g) => !g.maximized, "the restored window");
    expect(restored).toEqual({
      x: (SCREEN.width - RESTORED.width) / 2,
      y: (SCREEN.height - RESTORED.height) / 2,
      ...RESTORED,
      maximized: false,
    });
    await session.waitFor(maximiseButtonIs("Maximizar"), "the maximise icon");
  });

  test("a double press on the title bar maximises and restores", async () => {
    await pointer.waitOutDoubleClick();
    await pointer.click(await onScreen(session, ".window-title-bar__name"), 2);
    await waitForGeometry(
      session,
      (g) => g.maximized && g.width === SCREEN.width && g.height === SCREEN.height,
      "the window maximised by a double press",
    );
    await session.waitFor(maximiseButtonIs("Restaurar"), "the restore icon");

    await pointer.waitOutDoubleClick();
    await pointer.click(await onScreen(session, ".window-title-bar__name"), 2);
    await waitForGeometry(
      session,
      (g) => !g.maximized && g.width === RESTORED.width && g.height === RESTORED.height,
      "the window restored by a double press",
    );
    await session.waitFor(maximiseButtonIs("Maximizar"), "the maximise icon");
  });

  test("minimise hides the window until the window manager brings it back", async () => {
    await pointer.click(
      await onScreen(session, '.window-title-bar button[aria-label="Minimizar"]'),
    );
    await expect.poll(() => bridgeValue<boolean>(session, "windowIsMinimized")).toBe(true);
    await pointer.activateWindowOf("com.zumbra.desktop");
    await expect.poll(() => bridgeValue<boolean>(session, "windowIsMinimized")).toBe(false);
  });

  test("dragging the title bar moves the window with the mouse", async () => {
    const before = await geometry(session);
    const grip = await onScreen(session, ".window-title-bar__name");
    // Kept clear of the screen's edges, where openbox holds windows back for a while.
    const slack = await dragWindow(session, pointer, grip, { x: grip.x - 150, y: grip.y - 60 });
    // The window moves as the mouse does, once the window manager has it.
    const after = await waitForGeometry(
      session,
      (g) => within(before.x - g.x, 150, slack) && within(before.y - g.y, 60, slack),
      "the window moved with the mouse",
    );
    expect({ width: after.width, height: after.height }).toEqual(RESTORED);
  });

  test("dragging a resize edge resizes the window, never below its minimum", async () => {
    const before = await geometry(session);
    const east = await onScreen(session, ".resize-edge--East");
    const slack = await dragWindow(session, pointer, east, { x: east.x + 120, y: east.y });
    const wider = await waitForGeometry(
      session,
      (g) =>
        g.x === before.x &&
        within(g.width - before.width, 120, slack) &&
        g.height === before.height,
      "the window about 120 px wider, its left edge in place",
    );

    const south = await onScreen(session, ".resize-edge--South");
    await dragWindow(session, pointer, south, { x: south.x, y: south.y - 400 });
    await waitForGeometry(
      session,
      (g) => g.height === 700 && g.width === wider.width,
      "the window at its minimum height",
    );
  });

  test("a window dragged almost off the screen comes back within reach", async () => {
    // Held by the far left of the title bar: at the end of the drag only the window's top-left
    // corner is on the screen.
    const bar = await onScreen(session, ".window-title-bar__drag");
    const window = await geometry(session);
    const grip = { x: window.x + 12, y: bar.y };
    const slack = await dragWindow(session, pointer, grip, {
      x: SCREEN.width - 1,
      y: SCREEN.height - 1,
    });
    expect(slack, "the mouse crept too far for the window to leave the screen").toBeLessThan(100);
    // openbox itself keeps a tenth of the window's width on the screen; the title bar's rule
    // then lifts it so that 120 px of its height show, and leaves the width alone.
    const back = await waitForGeometry(
      session,
      (g) => g.y === SCREEN.height - 120,
      "the window lifted back",
    );
    expect(back.x).toBeLessThanOrEqual(SCREEN.width - 120);
    expect(back.x).toBeGreaterThan(SCREEN.width - 300);
    expect(back.maximized).toBe(false);
  });

  test("a window placed off the screen comes back within reach", async () => {
    // (Sideways openbox already keeps a tenth of the width, more than the 120 px the rule asks.)
    const cases = [
      // Below the bottom, 120 px of the window come back into view.
      { placed: { x: 1000, y: 1060 }, back: { x: 1000, y: SCREEN.height - 120 } },
      // Above the top, at most 24 px of the 32 px title bar may hang over the edge.
      { placed: { x: 300, y: -400 }, back: { x: 300, y: -24 } },
    ];
    for (const { placed, back } of cases) {
      await bridgeValue(session, "windowSetPosition", placed);
      await waitForGeometry(
        session,
        (g) => g.x === back.x && g.y === back.y,
        `the window placed at ${JSON.stringify(placed)} brought back`,
      );
    }
  });
});
