import { chromium, expect, test, type Browser } from "@playwright/test";
import { readFileSync } from "node:fs";
import { createServer } from "node:http";
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import type { DemoAccount } from "../support/service";
import {
  owner,
  publish,
  removeDir,
  seedStore,
  signIn,
  startChannelService,
  tempDir,
  type ChannelService,
} from "./channel-service";

// A console page in Chromium, on an allowed origin, speaks to the service with the browser build
// of socket.io-client: cross-origin long-polling, then the WebSocket upgrade.
const consoleOrigin = "http://127.0.0.1:14291";
// The package's main entry sits in build/cjs; its browser bundle ships beside it in dist/.
const clientBundle = readFileSync(
  join(
    dirname(createRequire(import.meta.url).resolve("socket.io-client")),
    "..",
    "..",
    "dist",
    "socket.io.min.js",
  ),
  "utf8",
);

let service: ChannelService;
let accounts: DemoAccount[];
let browser: Browser;

test.beforeAll(async () => {
  const dataDir = tempDir("zumbra-rt-browser-");
  accounts = seedStore(dataDir);
  service = await startChannelService(dataDir, 18807, ["--allowed-origins", consoleOrigin]);
  browser = await chromium.launch({
    executablePath: "/usr/bin/chromium",
    args: ["--no-sandbox", "--headless", "--disable-gpu", "--no-first-run"],
  });
});

test.afterAll(async () => {
  await browser.close();
  await service.stop();
  removeDir(service.dataDir);
});

// The page comes from a real loopback server: Chromium lets only loopback pages reach loopback.
async function consolePage(origin: string) {
  const server = createServer((_req, res) => {
    res.writeHead(200, { "Content-Type": "text/html" });
    res.end(`<!doctype html><script>${clientBundle}</script>`);
  });
  await new Promise<void>((resolve) =>
    server.listen(Number(new URL(origin).port), "127.0.0.1", resolve),
  );
  const page = await browser.newPage();
  page.once("close", () => server.close());
  await page.goto(`${origin}/`);
  return page;
}

test("a console page on an allowed origin connects, upgrades and hears its store", async () => {
  const who = await signIn(service.baseUrl, owner(accounts));
  const page = await consolePage(consoleOrigin);
  try {
    const transport = await page.evaluate(
      ({ url, token }) =>
        new Promise<string>((resolve, reject) => {
          const w = window as unknown as {
            io: (u: string, o: object) => { io: { engine: EngineLike }; on: On };
            channel?: unknown;
            heard?: string[];
          };
          type EngineLike = { transport: { name: string }; once(e: string, f: () => void): void };
          type On = (e: string, f: (arg?: unknown) => void) => void;
          const socket = w.io(url, { auth: { token }, reconnection: false });
          w.heard = [];
          socket.on("new_order", () => w.heard?.push("new_order"));
          socket.on("connect_error", (error) => reject(new Error(String(error))));
          socket.on("connect", () => {
            const engine = socket.io.engine;
            if (engine.transport.name === "websocket") resolve("websocket");
            else engine.once("upgrade", () => resolve(engine.transport.name));
          });
        }),
      { url: service.baseUrl, token: who.accessToken },
    );
    expect(transport).toBe("websocket");
    await publish(service.baseUrl, who.accessToken, "new_order");
    await expect
      .poll(() => page.evaluate(() => (window as unknown as { heard: string[] }).heard))
      .toEqual(["new_order"]);
  } finally {
    await page.close();
  }
});

test("a page on another origin cannot open the channel", async () => {
  const who = await signIn(service.baseUrl, owner(accounts));
  const page = await consolePage("http://127.0.0.1:14292");
  try {
    const outcome = await page.evaluate(
      ({ url, token }) =>
        new Promise<string>((resolve) => {
          const w = window as unknown as {
            io: (u: string, o: object) => { on: (e: string, f: () => void) => void };
          };
          const socket = w.io(url, { auth: { token }, reconnection: false });
          socket.on("connect", () => resolve("connected"));
          socket.on("connect_error", () => resolve("refused"));
        }),
      { url: service.baseUrl, token: who.accessToken },
    );
    expect(outcome).toBe("refused");
  } finally {
    await page.close();
  }
});
