import { execFileSync } from "node:child_process";
import { createHmac } from "node:crypto";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { io, type Socket, type SocketOptions, type ManagerOptions } from "socket.io-client";
import { repoRoot } from "../support/paths";
import { seedDemoStore, startServiceWithFlags, type DemoAccount } from "../support/service";

// Services started by the channel tests themselves: each on its own data, with the publish
// trigger on so a test can make an event happen, and with settings a test may shorten.

export interface ChannelService {
  baseUrl: string;
  dataDir: string;
  stop(): Promise<void>;
}

export function tempDir(prefix: string): string {
  return mkdtempSync(join(tmpdir(), prefix));
}

export const seedStore = seedDemoStore;

export const owner = (accounts: DemoAccount[]): DemoAccount => {
  const found = accounts.find((a) => a.role === "OWNER");
  if (!found) throw new Error("no owner account seeded");
  return found;
};

export async function startChannelService(
  dataDir: string,
  port: number,
  extraArgs: string[] = [],
): Promise<ChannelService> {
  const service = await startServiceWithFlags(dataDir, port, [
    "--realtime-publish-trigger",
    "on",
    "--shutdown-grace-seconds",
    "2",
    ...extraArgs,
  ]);
  return { baseUrl: service.baseUrl, dataDir, stop: service.stop };
}

export interface SignedIn {
  accessToken: string;
  storeId: string;
  userId: string;
  role: string;
}

export async function signIn(baseUrl: string, account: DemoAccount): Promise<SignedIn> {
  const response = await fetch(`${baseUrl}/auth/login`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify({ email: account.email, password: account.password }),
  });
  if (response.status !== 200) throw new Error(`sign-in answered ${response.status}`);
  const body = (await response.json()) as {
    accessToken: string;
    storeId: string;
    role: string;
    user: { id: string };
  };
  return {
    accessToken: body.accessToken,
    storeId: body.storeId,
    userId: body.user.id,
    role: body.role,
  };
}

export async function publish(baseUrl: string, accessToken: string, event: string): Promise<void> {
  const response = await fetch(`${baseUrl}/realtime/publish`, {
    method: "POST",
    headers: { "Content-Type": "application/json", Authorization: `Bearer ${accessToken}` },
    body: JSON.stringify({ event }),
  });
  if (response.status !== 204) throw new Error(`publish answered ${response.status}`);
}

const base64url = (data: Buffer | string): string => Buffer.from(data).toString("base64url");

// An access token like the service's own, signed with the data directory's key, that runs out
// after `lifetimeSeconds`: how a test gets a socket whose token expires while connected.
export function shortLivedToken(dataDir: string, who: SignedIn, lifetimeSeconds: number): string {
  const key = Buffer.from(readFileSync(join(dataDir, "jwt.key"), "utf8").trim(), "base64url");
  const now = Math.floor(Date.now() / 1000);
  // The token belongs to the same sign-in as the real one, which the service checks on use.
  const { sid } = JSON.parse(
    Buffer.from(who.accessToken.split(".")[1] ?? "", "base64url").toString("utf8"),
  ) as { sid: string };
  const header = base64url(JSON.stringify({ alg: "HS256", typ: "JWT" }));
  const payload = base64url(
    JSON.stringify({
      sub: who.userId,
      storeId: who.storeId,
      role: who.role,
      sid,
      iat: now,
      exp: now + lifetimeSeconds,
    }),
  );
  const signature = createHmac("sha256", key).update(`${header}.${payload}`).digest("base64url");
  return `${header}.${payload}.${signature}`;
}

export type ClientOptions = Partial<ManagerOptions & SocketOptions>;

export function client(baseUrl: string, options: ClientOptions): Socket {
  return io(baseUrl, { path: "/socket.io", forceNew: true, reconnection: false, ...options });
}

export function connected(socket: Socket, timeoutMs = 10_000): Promise<void> {
  return new Promise((resolve, reject) => {
    if (socket.connected) return resolve();
    const timer = setTimeout(() => reject(new Error("no connect in time")), timeoutMs);
    socket.once("connect", () => {
      clearTimeout(timer);
      resolve();
    });
    socket.once("connect_error", (error) => {
      clearTimeout(timer);
      reject(error);
    });
  });
}

// Resolves with the names of the events heard within `windowMs`.
export function heard(socket: Socket, windowMs: number): Promise<string[]> {
  const names: string[] = [];
  const listener = (name: string): void => {
    names.push(name);
  };
  socket.onAny(listener);
  return new Promise((resolve) =>
    setTimeout(() => {
      socket.offAny(listener);
      resolve(names);
    }, windowMs),
  );
}

export function nextEvent(socket: Socket, name: string, timeoutMs = 5_000): Promise<unknown[]> {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`no ${name} in time`)), timeoutMs);
    socket.once(name, (...args: unknown[]) => {
      clearTimeout(timer);
      resolve(args);
    });
  });
}

export function removeDir(dir: string): void {
  rmSync(dir, { recursive: true, force: true });
}

export interface PgCluster {
  url: string;
  stop(): void;
}

export function startPgCluster(): PgCluster {
  const dir = tempDir("zumbra-rt-pg-");
  const script = join(repoRoot, "scripts", "pg-test-cluster");
  const url = execFileSync(script, ["start", dir], { encoding: "utf8" }).trim();
  return {
    url,
    stop: () => {
      execFileSync(script, ["stop", dir]);
      removeDir(dir);
    },
  };
}
