import { test } from "@playwright/test";
import { execFile } from "node:child_process";
import { mkdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { promisify } from "node:util";
import { NAME_OF } from "./desktop-console";
import { artefactsDir } from "./paths";
import type { ScreenPoint } from "./pointer";
import { geometry } from "./window-geometry";
import type { WebDriverSession } from "./webdriver";

// The top-level windows the window manager knows (its client list), read with xprop: the
// system's print dialog is a window of the program's own, outside the page WebDriver sees.

const run = promisify(execFile);

export interface ManagedWindow {
  id: number;
  name: string;
  className: string;
  /** The window it belongs to (WM_TRANSIENT_FOR), or null. */
  transientFor: number | null;
  types: string[];
  states: string[];
}

async function xprop(env: NodeJS.ProcessEnv, ...args: string[]): Promise<string> {
  const { stdout } = await run("xprop", args, { env });
  return stdout;
}

const windowIds = (text: string): number[] =>
  [...text.matchAll(/0x[0-9a-f]+/gi)].map((match) => Number.parseInt(match[0], 16));

const atoms = (line: string | undefined): string[] =>
  line === undefined || !line.includes("=")
    ? []
    : (line.split("=")[1] ?? "")
        .split(",")
        .map((atom) => atom.trim())
        .filter((atom) => atom !== "");

function describe(id: number, text: string): ManagedWindow {
  const line = (name: string) => text.split("\n").find((row) => row.startsWith(name));
  const quoted = (row: string | undefined) => /"((?:[^"\\]|\\.)*)"/.exec(row ?? "")?.[1] ?? "";
  const transient = line("WM_TRANSIENT_FOR");
  return {
    id,
    name: quoted(line("_NET_WM_NAME") ?? line("WM_NAME")),
    className: quoted(line("WM_CLASS")),
    transientFor: transient?.includes("#") ? (windowIds(transient)[0] ?? null) : null,
    types: atoms(line("_NET_WM_WINDOW_TYPE")),
    states: atoms(line("_NET_WM_STATE")),
  };
}

/** The windows the window manager manages now, in the order it lists them. */
export async function managedWindows(env: NodeJS.ProcessEnv): Promise<ManagedWindow[]> {
  const ids = windowIds((await xprop(env, "-root", "_NET_CLIENT_LIST")).split("#")[1] ?? "");
  const windows: ManagedWindow[] = [];
  for (const id of ids) {
    // A window may close between the list and the look at it.
    const text = await xprop(
      env,
      "-id",
      String(id),
      "_NET_WM_NAME",
      "WM_NAME",
      "WM_CLASS",
      "WM_TRANSIENT_FOR",
      "_NET_WM_WINDOW_TYPE",
      "_NET_WM_STATE",
    ).catch(() => null);
    if (text !== null) windows.push(describe(id, text));
  }
  return windows;
}

/** Polls the managed windows until `check` finds what it looks for. */
export async function waitForWindow(
  env: NodeJS.ProcessEnv,
  check: (windows: ManagedWindow[]) => ManagedWindow | undefined,
  what: string,
  timeoutMs = 30_000,
): Promise<ManagedWindow> {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const windows = await managedWindows(env);
    const found = check(windows);
    if (found) return found;
    if (Date.now() > deadline) {
      throw new Error(`timed out waiting for ${what}; managed: ${JSON.stringify(windows)}`);
    }
    await new Promise((r) => setTimeout(r, 200));
  }
}

/** The centre, on the screen, of the enabled button named `label` inside `scope`. */
export async function buttonOnScreen(
  session: WebDriverSession,
  scope: string,
  label: string,
): Promise<ScreenPoint> {
  const box = await session.execute<{ x: number; y: number; width: number; height: number } | null>(
    `${NAME_OF}
     const button = [...document.querySelectorAll(arguments[0] + " button")].find((b) =>
       nameOf(b) === arguments[1] && !b.disabled);
     if (!button) return null;
     const r = button.getBoundingClientRect();
     return { x: r.x, y: r.y, width: r.width, height: r.height };`,
    [scope, label],
  );
  if (box === null) throw new Error(`no enabled button "${label}" in ${scope}`);
  const window = await geometry(session);
  return {
    x: Math.round(window.x + box.x + box.width / 2),
    y: Math.round(window.y + box.y + box.height / 2),
  };
}

/**
 * Keeps a picture of the whole screen (the program's own windows over the page included, which
 * WebDriver's screenshot leaves out) beside the run's artefacts. The web view's own content may
 * show an earlier frame there: WebDriver's screenshot is the page's picture.
 */
export async function keepScreenPicture(
  env: NodeJS.ProcessEnv,
  fileName: string,
  title: string,
): Promise<void> {
  mkdirSync(artefactsDir, { recursive: true });
  const path = join(artefactsDir, fileName);
  await run("import", ["-window", "root", path], { env });
  await test.info().attach(title, { body: readFileSync(path), contentType: "image/png" });
}
