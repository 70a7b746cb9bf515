import { expect, test } from "@playwright/test";
import { bridgeCall } from "../support/bridge";
import { DesktopHarness } from "../support/desktop";
import { desktopBinary } from "../support/paths";
import { childrenOf, isRunning, processesOf } from "../support/processes";

// restartApp in the real program: a new process of the same executable with the same arguments
// and environment, started once the old one and its web engine have let go of the storage.
const APP = "app://main";
const harness = new DesktopHarness();
// Arguments the program does not know are passed on as they are.
const EXTRA_ARGS = ["--marca=reinício de teste", "", "dois  espaços", "--x='aspas'"];
const STORED = "guardado antes do reinício";

async function waitUntil<T>(find: () => T | undefined, what: string): Promise<T> {
  const deadline = Date.now() + 20_000;
  for (;;) {
    const found = find();
    if (found !== undefined) return found;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 20));
  }
}

test.describe.serial("restarting the program", () => {
  test.beforeAll(async () => {
    await harness.start();
  });
  test.afterAll(async () => {
    // Ends the restarted program too, with its web engine, before its data folder goes.
    await harness.stop();
  });

  test("starts the same program with the same arguments; what the page stored survives", async () => {
    const session = await harness.openProgram(EXTRA_ARGS);
    await session.navigate(`${APP}/login`);
    await session.execute("localStorage.setItem('zumbraRestartProbe', arguments[0]);", [STORED]);
    const [first] = processesOf(desktopBinary);
    expect(first.args).toEqual(["--automation", ...EXTRA_ARGS]);
    const helpers = childrenOf(first.pid).map((c) => c.pid);
    expect(helpers.length).toBeGreaterThan(0); // the web engine's processes

    // The answer may or may not reach the page before its window goes.
    await bridgeCall(session, "restartApp").catch(() => undefined);
    // The new program is first a single thread waiting for its release; running, it has several.
    let stillThere: number[] = [];
    const restarted = await waitUntil(() => {
      const next = processesOf(desktopBinary).find((p) => p.pid !== first.pid && p.threads > 1);
      if (next) stillThere = [first.pid, ...helpers].filter((pid) => isRunning(pid));
      return next;
    }, "the restarted program");
    await session.end().catch(() => undefined); // its program is gone

    expect(restarted.args).toEqual(first.args);
    for (const name of ["DISPLAY", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "PATH"]) {
      expect(restarted.env.get(name), name).toBe(first.env.get(name));
    }
    // The old program and its web engine were gone before the new one ran.
    expect(stillThere).toEqual([]);

    // Started for automation, the new program opens no window of its own: end it with its web
    // engine, and let a new session show that the storage written just before the restart was kept.
    await harness.endProgram(restarted.pid);
    const next = await harness.openProgram();
    try {
      await next.navigate(`${APP}/login`);
      expect(
        await next.execute<string | null>("return localStorage.getItem('zumbraRestartProbe');"),
      ).toBe(STORED);
    } finally {
      await next.end();
    }
  });
});
