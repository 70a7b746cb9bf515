import { randomBytes } from "node:crypto";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { apiPort, uiBuild, uiPort } from "./paths";
import { sandboxFlags, seedDemoStore, startService } from "./service";
import { startSmtpSink } from "./smtp-sink";
import { startStaticServer } from "./static-server";
import { acceptTerms, ownerOf } from "./terms";

// One real service on its own SQLite database with seven demo stores, and the browser-mode UI
// build served on loopback. Tests find both through environment variables.
export default async function globalSetup(): Promise<() => Promise<void>> {
  const dataDir = mkdtempSync(join(tmpdir(), "zumbra-e2e-"));
  // The third store is the one whose owner resets the password.
  // The fourth store is the desktop window's dispatch console, which opens its own shift.
  // The fifth is the desktop window's routes test, with its couriers.
  // The sixth is the desktop window's order entry test.
  // The seventh is the desktop window's settings page test.
  const stores = [1, 2, 3, 4, 5, 6, 7].map(() => seedDemoStore(dataDir));
  const uiOrigin = `http://127.0.0.1:${uiPort}`;
  const maildir = join(dataDir, "sink-mail");
  const sink = await startSmtpSink(maildir);
  // The sandbox marketplace lets tests send iFood orders; its token is made for this run only.
  const sandboxToken = randomBytes(24).toString("hex");
  const service = await startService(
    dataDir,
    apiPort,
    [uiOrigin, "app://main"],
    ["--smtp-url", sink.url, ...sandboxFlags(sandboxToken)],
  );
  // Every store's owner has accepted the data-use terms, so signing in reaches the console;
  // tests of the terms screen start stores of their own.
  try {
    for (const accounts of stores) await acceptTerms(service.baseUrl, ownerOf(accounts));
  } catch (error) {
    await service.stop();
    await sink.stop();
    throw error;
  }
  const ui = await startStaticServer(uiBuild, uiPort);

  process.env.ZUMBRA_E2E_ACCOUNTS = JSON.stringify(stores);
  process.env.ZUMBRA_E2E_API_URL = service.baseUrl;
  process.env.ZUMBRA_E2E_UI_URL = uiOrigin;
  process.env.ZUMBRA_E2E_MAILDIR = maildir;
  process.env.ZUMBRA_E2E_SANDBOX_TOKEN = sandboxToken;

  return async () => {
    await new Promise<void>((resolve) => ui.close(() => resolve()));
    await service.stop();
    await sink.stop();
    rmSync(dataDir, { recursive: true, force: true });
  };
}
