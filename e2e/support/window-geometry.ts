import { bridgeValue } from "./bridge";
import type { RealPointer, ScreenPoint } from "./pointer";
import type { WebDriverSession } from "./webdriver";

// Where the program's window is, as the shell reports it (physical pixels; scale 1 under Xvfb).
export interface Geometry {
  x: number;
  y: number;
  width: number;
  height: number;
  maximized: boolean;
}

export async function geometry(session: WebDriverSession): Promise<Geometry> {
  const position = await bridgeValue<{ x: number; y: number }>(session, "windowOuterPosition");
  const size = await bridgeValue<{ width: number; height: number }>(session, "windowOuterSize");
  const maximized = await bridgeValue<boolean>(session, "windowIsMaximized");
  return { ...position, ...size, maximized };
}

// Polls the window until `check` holds (a window manager acts on its own time).
export async function waitForGeometry(
  session: WebDriverSession,
  check: (g: Geometry) => boolean,
  what: string,
): Promise<Geometry> {
  const deadline = Date.now() + 10_000;
  for (;;) {
    const now = await geometry(session);
    if (check(now)) return now;
    if (Date.now() > deadline) {
      throw new Error(`timed out waiting for ${what}; the window is at ${JSON.stringify(now)}`);
    }
    await new Promise((r) => setTimeout(r, 100));
  }
}

// The centre of the first element matching `selector`, on the screen.
export async function onScreen(session: WebDriverSession, selector: string): Promise<ScreenPoint> {
  const box = await session.execute<{ x: number; y: number; width: number; height: number } | null>(
    `const e = document.querySelector(arguments[0]);
     if (!e) return null;
     const r = e.getBoundingClientRect();
     return { x: r.x, y: r.y, width: r.width, height: r.height };`,
    [selector],
  );
  if (box === null) throw new Error(`nothing on the page matches ${selector}`);
  const window = await geometry(session);
  return {
    x: Math.round(window.x + box.x + box.width / 2),
    y: Math.round(window.y + box.y + box.height / 2),
  };
}

const pause = (ms: number) => new Promise((r) => setTimeout(r, ms));

const changed = (a: Geometry, b: Geometry) =>
  a.x !== b.x || a.y !== b.y || a.width !== b.width || a.height !== b.height;

// Drags the window by a title-bar spot or a resize edge with the real mouse. The press travels
// page → shell → window manager before the window follows the mouse, and a busy machine makes
// that take a while: the mouse creeps on by single pixels towards `to` until the window follows,
// then glides the rest of the way and releases. Returns how many pixels it crept: the window
// manager took over somewhere along them, so the window's movement may fall short of the
// mouse's by up to that many.
export async function dragWindow(
  session: WebDriverSession,
  pointer: RealPointer,
  from: ScreenPoint,
  to: ScreenPoint,
): Promise<number> {
  const before = await geometry(session);
  const step = { x: Math.sign(to.x - from.x), y: Math.sign(to.y - from.y) };
  const deadline = Date.now() + 10_000;
  let at = from;
  let crept = 0;
  await pointer.press(from);
  for (;;) {
    await pause(250);
    at = { x: at.x + step.x, y: at.y + step.y };
    crept += 1;
    await pointer.moveTo(at);
    if (changed(await geometry(session), before)) break;
    if (Date.now() > deadline) {
      await pointer.glideAndRelease(at, at, 1);
      throw new Error(`the window did not follow the mouse pressed at ${JSON.stringify(from)}`);
    }
  }
  await pointer.glideAndRelease(at, to);
  return crept;
}
