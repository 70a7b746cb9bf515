import { execFileSync, spawn, type ChildProcess } from "node:child_process";
import { serviceBinary } from "./paths";

export interface DemoAccount {
  role: string;
  email: string;
  password: string;
}

// Each run of seed-demo adds one store and prints "ROLE<TAB>e-mail<TAB>password" per account.
export function seedDemoStore(dataDir: string, extraArgs: string[] = []): DemoAccount[] {
  const out = execFileSync(serviceBinary, ["seed-demo", "--data-dir", dataDir, ...extraArgs], {
    encoding: "utf8",
  });
  return out
    .split("\n")
    .map((line) => line.split("\t"))
    .filter((cols) => cols.length === 3)
    .map(([role, email, password]) => ({ role, email, password }));
}

/** Turns the sandbox marketplace on with the given secret (16+ characters). */
export function sandboxFlags(token: string): string[] {
  return ["--sandbox-marketplace", "on", "--sandbox-token", token];
}

export interface RunningService {
  process: ChildProcess;
  baseUrl: string;
  stop(): Promise<void>;
}

async function waitUntilAnswering(baseUrl: string, child: ChildProcess): Promise<void> {
  const deadline = Date.now() + 20_000;
  while (Date.now() < deadline) {
    if (child.exitCode !== null) throw new Error(`service exited with ${child.exitCode}`);
    try {
      await fetch(`${baseUrl}/store/me`);
      return;
    } catch {
      await new Promise((r) => setTimeout(r, 100));
    }
  }
  throw new Error(`service at ${baseUrl} did not answer`);
}

export async function startService(
  dataDir: string,
  port: number,
  allowedOrigins: string[],
  extraFlags: string[] = [],
): Promise<RunningService> {
  return startServiceWithFlags(dataDir, port, [
    "--allowed-origins",
    allowedOrigins.join(","),
    ...extraFlags,
  ]);
}

// A real service process on loopback, answering before this resolves; its log is kept for the
// error message when it does not start.
export async function startServiceWithFlags(
  dataDir: string,
  port: number,
  flags: string[],
): Promise<RunningService> {
  const child = spawn(
    serviceBinary,
    ["serve", "--data-dir", dataDir, "--listen", `127.0.0.1:${port}`, ...flags],
    { stdio: ["ignore", "ignore", "pipe"] },
  );
  const log: string[] = [];
  child.stderr?.on("data", (chunk: Buffer) => {
    log.push(chunk.toString());
    if (log.length > 200) log.shift();
  });
  const baseUrl = `http://127.0.0.1:${port}`;
  try {
    await waitUntilAnswering(baseUrl, child);
  } catch (error) {
    child.kill("SIGKILL");
    throw new Error(`${(error as Error).message}\n${log.join("")}`);
  }
  return {
    process: child,
    baseUrl,
    stop: () =>
      new Promise<void>((resolve) => {
        if (child.exitCode !== null) return resolve();
        child.once("exit", () => resolve());
        child.kill("SIGTERM");
      }),
  };
}
