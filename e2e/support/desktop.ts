import { spawn, type ChildProcess } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { desktopBinary } from "./paths";
import { WebDriverSession } from "./webdriver";

function freePort(): Promise<number> {
  return new Promise((resolve, reject) => {
    const srv = createServer();
    srv.once("error", reject);
    srv.listen(0, "127.0.0.1", () => {
      const address = srv.address();
      const port = typeof address === "object" && address ? address.port : 0;
      srv.close(() => resolve(port));
    });
  });
}

function freeDisplay(): number {
  for (let n = 90; n < 200; n += 1) {
    if (!existsSync(`/tmp/.X11-unix/X${n}`) && !existsSync(`/tmp/.X${n}-lock`)) return n;
  }
  throw new Error("no free X display number");
}

async function waitFor(check: () => Promise<boolean> | boolean, what: string, timeoutMs = 15_000) {
  const deadline = Date.now() + timeoutMs;
  while (!(await check())) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

function stop(child: ChildProcess): Promise<void> {
  return new Promise((resolve) => {
    if (child.exitCode !== null || child.signalCode !== null) return resolve();
    child.once("exit", () => resolve());
    child.kill("SIGTERM");
  });
}

// An X server, a WebKitWebDriver and a data directory of the program's own (so local storage
// is per test run and survives a restart of the program within it).
export class DesktopHarness {
  private xvfb?: ChildProcess;
  private driver?: ChildProcess;
  private driverUrl = "";
  readonly dataHome = mkdtempSync(join(tmpdir(), "zumbra-desktop-"));
  env: NodeJS.ProcessEnv = {};

  async start(): Promise<void> {
    const display = freeDisplay();
    this.xvfb = spawn("Xvfb", [`:${display}`, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"], {
      stdio: "ignore",
    });
    await waitFor(() => existsSync(`/tmp/.X11-unix/X${display}`), "Xvfb");
    this.env = {
      ...process.env,
      DISPLAY: `:${display}`,
      NO_AT_BRIDGE: "1",
      DBUS_SESSION_BUS_ADDRESS: "disabled:",
      XDG_DATA_HOME: join(this.dataHome, "data"),
      XDG_CONFIG_HOME: join(this.dataHome, "config"),
      XDG_CACHE_HOME: join(this.dataHome, "cache"),
    };
    const port = await freePort();
    this.driver = spawn("WebKitWebDriver", [`--port=${port}`], { env: this.env, stdio: "ignore" });
    this.driverUrl = `http://127.0.0.1:${port}`;
    await waitFor(
      () =>
        fetch(`${this.driverUrl}/status`).then(
          (r) => r.ok,
          () => false,
        ),
      "WebKitWebDriver",
    );
  }

  // Starts the real program in automation mode and opens a session on its window.
  openProgram(): Promise<WebDriverSession> {
    return WebDriverSession.start(this.driverUrl, {
      "webkitgtk:browserOptions": { binary: desktopBinary, args: ["--automation"] },
    });
  }

  async stop(): Promise<void> {
    if (this.driver) await stop(this.driver);
    if (this.xvfb) await stop(this.xvfb);
    rmSync(this.dataHome, { recursive: true, force: true });
  }
}
