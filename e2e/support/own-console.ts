import { randomBytes } from "node:crypto";
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import type { Server } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { apiPort, uiBuild, uiPort } from "./paths";
import {
  sandboxFlags,
  seedDemoStore,
  startServiceWithFlags,
  type DemoAccount,
  type RunningService,
} from "./service";
import { startStaticServer } from "./static-server";
import { acceptTerms, ownerOf } from "./terms";

// A test file's own dispatch service (own database, one demo store, the sandbox marketplace on)
// and the browser-mode build pointed at it, so the file's shift, couriers and orders are its own.

export interface OwnConsoleOptions {
  /** Whether the store's owner has accepted the data-use terms before the test signs in. */
  termsAccepted?: boolean;
}

export interface OwnConsole {
  apiUrl: string;
  uiUrl: string;
  sandboxToken: string;
  account(role: string, nth?: number): DemoAccount;
  stop(): Promise<void>;
}

/** Copies the browser-mode build with its service address replaced by `servicePort`'s. */
function buildFor(servicePort: number): string {
  const dir = mkdtempSync(join(tmpdir(), "zumbra-e2e-ui-"));
  cpSync(uiBuild, dir, { recursive: true });
  const assets = join(dir, "assets");
  for (const file of readdirSync(assets).filter((name) => name.endsWith(".js"))) {
    const path = join(assets, file);
    writeFileSync(
      path,
      readFileSync(path, "utf8").replaceAll(
        `http://127.0.0.1:${apiPort}`,
        `http://127.0.0.1:${servicePort}`,
      ),
    );
  }
  return dir;
}

/**
 * Starts the service on the run's API port + `offset` and its UI on the UI port + `offset`;
 * `serviceFlags` are added to the service's command line (another geocoder, for instance).
 * The owner has accepted the data-use terms unless `termsAccepted` is false.
 */
export async function startOwnConsole(
  offset: number,
  serviceFlags: string[] = [],
  { termsAccepted = true }: OwnConsoleOptions = {},
): Promise<OwnConsole> {
  const servicePort = apiPort + offset;
  const ownUiPort = uiPort + offset;
  const dataDir = mkdtempSync(join(tmpdir(), "zumbra-e2e-own-"));
  const accounts = seedDemoStore(dataDir);
  const sandboxToken = randomBytes(24).toString("hex");
  let service: RunningService | undefined;
  let ui: Server | undefined;
  let uiDir: string | undefined;
  const stop = async () => {
    if (ui) await new Promise<void>((resolve) => ui?.close(() => resolve()));
    await service?.stop();
    if (uiDir) rmSync(uiDir, { recursive: true, force: true });
    rmSync(dataDir, { recursive: true, force: true });
  };
  try {
    service = await startServiceWithFlags(dataDir, servicePort, [
      "--allowed-origins",
      `http://127.0.0.1:${ownUiPort}`,
      "--shutdown-grace-seconds",
      "2",
      ...sandboxFlags(sandboxToken),
      ...serviceFlags,
    ]);
    if (termsAccepted) await acceptTerms(service.baseUrl, ownerOf(accounts));
    uiDir = buildFor(servicePort);
    ui = await startStaticServer(uiDir, ownUiPort);
  } catch (error) {
    await stop();
    throw error;
  }
  return {
    apiUrl: service.baseUrl,
    uiUrl: `http://127.0.0.1:${ownUiPort}`,
    sandboxToken,
    account: (role, nth = 0) => {
      const found = accounts.filter((a) => a.role === role)[nth];
      if (!found) throw new Error(`no ${role} account number ${nth} seeded`);
      return found;
    },
    stop,
  };
}
