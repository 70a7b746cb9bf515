import { spawn, type ChildProcess } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { desktopBinary } from "./paths";
import { allProcesses, endProcesses, withDescendants } from "./processes";
import { WebDriverSession } from "./webdriver";
import { unusedLoopbackPort } from "./loopback-port";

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

export interface HarnessOptions {
  // Runs openbox on the display, for tests of what a window manager does (maximise, minimise,
  // moves and resizes that follow the mouse).
  windowManager?: boolean;
}

// An X server, a WebKitWebDriver and a data directory of the program's own (so local storage
// is per test run and survives a restart of the program within it).
export class DesktopHarness {
  private xvfb?: ChildProcess;
  private windowManager?: ChildProcess;
  private driver?: ChildProcess;
  private driverUrl = "";
  readonly dataHome = mkdtempSync(join(tmpdir(), "zumbra-desktop-"));
  env: NodeJS.ProcessEnv = {};

  async start(options: HarnessOptions = {}): Promise<void> {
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
    if (options.windowManager) await this.startWindowManager();
    const port = await unusedLoopbackPort();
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

  // openbox runs its start-up command once it manages the screen: the program is started only
  // after that, so its first window is already managed.
  private async startWindowManager(): Promise<void> {
    const ready = join(this.dataHome, "window-manager-ready");
    mkdirSync(join(this.dataHome, "config"), { recursive: true });
    this.windowManager = spawn("openbox", ["--startup", `touch ${ready}`], {
      env: this.env,
      stdio: "ignore",
    });
    const manager = this.windowManager;
    await waitFor(() => {
      if (manager.exitCode !== null) throw new Error(`openbox exited with ${manager.exitCode}`);
      return existsSync(ready);
    }, "openbox");
  }

  // Starts the real program in automation mode and opens a session on its window. `extraArgs`
  // follow "--automation" on the program's command line.
  openProgram(extraArgs: string[] = []): Promise<WebDriverSession> {
    return WebDriverSession.start(this.driverUrl, {
      "webkitgtk:browserOptions": { binary: desktopBinary, args: ["--automation", ...extraArgs] },
    });
  }

  // Every process of the programs run on this harness's data folder and of their web engines,
  // whoever started them: the driver, or a program restarting itself (its new process is no
  // child of the driver's and outlives the session), and helpers whose program has already
  // ended. All carry the folder in their environment; whatever they started is included too.
  programProcesses(): number[] {
    const dataHome = this.env.XDG_DATA_HOME;
    if (dataHome === undefined) return []; // never started
    const processes = allProcesses();
    const own = new Set([this.driver?.pid, this.windowManager?.pid]);
    const marked = processes.filter(
      (info) => info.env.get("XDG_DATA_HOME") === dataHome && !own.has(info.pid),
    );
    return withDescendants(
      marked.map((info) => info.pid),
      processes,
    );
  }

  // Ends a program with its web engine and waits until all of it is gone.
  async endProgram(pid: number): Promise<void> {
    await endProcesses(withDescendants([pid]));
  }

  async stop(): Promise<void> {
    if (this.driver) await stop(this.driver);
    // What is still running writes into the data folder (storage, caches) until it ends.
    await endProcesses(this.programProcesses());
    if (this.windowManager) await stop(this.windowManager);
    if (this.xvfb) await stop(this.xvfb);
    rmSync(this.dataHome, { recursive: true, force: true });
  }
}
