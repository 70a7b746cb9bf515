/// <reference types="node" />
import { execFileSync, spawn, type ChildProcess } from "node:child_process";
import { createServer } from "node:net";

// A throwaway dispatch service on loopback with one demo store, for recording real answers.

export interface DemoAccount {
  role: string;
  email: string;
  password: string;
}

export interface RecordingService {
  baseUrl: string;
  accounts: DemoAccount[];
  stop(): Promise<void>;
}

function freePort(): Promise<number> {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const address = server.address();
      const port = typeof address === "object" && address !== null ? address.port : 0;
      server.close(() => {
        resolve(port);
      });
    });
  });
}

async function waitUntilAnswering(baseUrl: string, child: ChildProcess): Promise<void> {
  const deadline = Date.now() + 20_000;
  while (Date.now() < deadline) {
    if (child.exitCode !== null) throw new Error(`service exited with ${child.exitCode}`);
    try {
      await fetch(`${baseUrl}/store/me`);
      return;
    } catch {
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }
  throw new Error(`service at ${baseUrl} did not answer`);
}

/** Seeds one demo store in `dataDir` and starts the service on it, with the sandbox marketplace. */
export async function startRecordingService(
  binary: string,
  dataDir: string,
  sandboxToken: string,
): Promise<RecordingService> {
  const seeded = execFileSync(binary, ["seed-demo", "--data-dir", dataDir], { encoding: "utf8" });
  const accounts = seeded
    .split("\n")
    .map((line) => line.split("\t"))
    .filter((cols) => cols.length === 3)
    .map(([role = "", email = "", password = ""]) => ({ role, email, password }));
  const port = await freePort();
  const child = spawn(
    binary,
    [
      "serve",
      "--data-dir",
      dataDir,
      "--listen",
      `127.0.0.1:${port}`,
      "--sandbox-marketplace",
      "on",
      "--sandbox-token",
      sandboxToken,
    ],
    { stdio: ["ignore", "ignore", "pipe"] },
  );
  const log: string[] = [];
  child.stderr.on("data", (chunk: Buffer) => {
    log.push(chunk.toString());
  });
  const baseUrl = `http://127.0.0.1:${port}`;
  try {
    await waitUntilAnswering(baseUrl, child);
  } catch (error) {
    child.kill("SIGKILL");
    throw new Error(`${(error as Error).message}\n${log.join("")}`, { cause: error });
  }
  return {
    baseUrl,
    accounts,
    stop: () =>
      new Promise<void>((resolve) => {
        if (child.exitCode !== null) {
          resolve();
          return;
        }
        child.once("exit", () => {
          resolve();
        });
        child.kill("SIGTERM");
      }),
  };
}
