// The dashboard under an evening's load, in Chromium with the production build: 500 pending
// orders, every one with a pin on the map, and 60 routes (concluded, waiting and out). Measures
//   - a reload after a push event: from the arrival of the last answer the reload waits for to
//     the DOM commit of the new card, and to the new order's pin on the map (median and max of
//     20), with the map's pins each reload touched;
//   - a pin click: from the click to the pin drawn selected, and how many pins it touched (the
//     clicked one only, when pins are updated in place);
//   - a keystroke in the search: from the input event to the commit of the filtered list;
//   - the page's JS heap (after a forced GC) before and after 100 reloads.
//   node bench/bench-ui.mjs   (from e2e/, after `make build`; make bench-ui builds the UI for it)
// BENCH_UNLOCATED=1 seeds the pending orders without coordinates (no pins, no address hints on
// the cards), to tell what the located orders cost; the map measures are then left out.
import { chromium } from "@playwright/test";
import { execFileSync, spawn } from "node:child_process";
import { randomBytes } from "node:crypto";
import { createReadStream, mkdtempSync, rmSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { dirname, extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const repoRoot = resolve(here, "..", "..");
const buildDir = resolve(repoRoot, process.env.BUILD_DIR ?? "build");
const serviceBinary = resolve(buildDir, "service", "zumbra-service");
const uiDir = process.env.BENCH_UI_DIR ?? resolve(buildDir, "ui-bench");
const apiPort = Number(process.env.BENCH_API_PORT ?? 18890);
const uiPort = Number(process.env.BENCH_UI_PORT ?? 14290);
const PENDING = 500;
const ROUTES = 60;
const PER_ROUTE = 8;
const RELOADS = 20;
const KEYSTROKES = 20;
const HEAP_RELOADS = 100;
const PIN_CLICKS = 20;
const located = process.env.BENCH_UNLOCATED !== "1";
const sandboxToken = randomBytes(24).toString("hex");
// Map tiles are answered in the page with one small image: the bench never leaves the machine.
const TILE_PNG = Buffer.from(
  "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGP4//8/AAX+Av4N70a4AAAAAElFTkSuQmCC",
  "base64",
);

const types = {
  ".html": "text/html",
  ".js": "text/javascript",
  ".css": "text/css",
};

function serveUi(root) {
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url ?? "/", "http://x").pathname);
    const candidate = normalize(join(root, path));
    let file = join(root, "index.html");
    try {
      if (candidate.startsWith(root + sep) && statSync(candidate).isFile()) file = candidate;
    } catch {
      // not a file: the document answers every client-side route
    }
    res.writeHead(200, {
      "Content-Type": types[extname(file)] ?? "application/octet-stream",
    });
    createReadStream(file).pipe(res);
  });
  return new Promise((ok) => server.listen(uiPort, "127.0.0.1", () => ok(server)));
}

async function startService(dataDir) {
  const child = spawn(
    serviceBinary,
    [
      "serve",
      "--data-dir",
      dataDir,
      "--listen",
      `127.0.0.1:${apiPort}`,
      "--allowed-origins",
      `http://127.0.0.1:${uiPort}`,
      "--sandbox-marketplace",
      "on",
    ],
    {
      stdio: ["ignore", "ignore", "ignore"],
      env: { ...process.env, ZUMBRA_SANDBOX_TOKEN: sandboxToken },
    },
  );
  const base = `http://127.0.0.1:${apiPort}`;
  for (let i = 0; i < 200; i++) {
    try {
      await fetch(`${base}/store/me`);
      return { child, base };
    } catch {
      await new Promise((r) => setTimeout(r, 100));
    }
  }
  child.kill("SIGKILL");
  throw new Error("the service did not answer");
}

function client(base, token) {
  return async (method, path, body) => {
    const res = await fetch(base + path, {
      method,
      headers: {
        "Content-Type": "application/json",
        Authorization: `Bearer ${token}`,
      },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    if (!res.ok) throw new Error(`${method} ${path} answered ${res.status}: ${await res.text()}`);
    return res.status === 204 ? null : res.json();
  };
}

function manualOrder(i) {
  return {
    streetName: `Rua ${i % 40}`,
    streetNumber: String(100 + i),
    neighborhood: "Centro",
    customerName: `Cliente ${i} Silva`,
    customerPhone: `1299${String(1000000 + i)}`,
    amountToCollect: 30 + (i % 50),
    paymentMethod: "CASH",
    changeFor: 100,
  };
}

// A place around the town centre for the n-th pending order, spread over about 6 km.
function place(i) {
  return {
    latitude: -23.0265 + (((i * 37) % 101) - 50) * 0.0006,
    longitude: -45.5551 + (((i * 53) % 103) - 51) * 0.0006,
  };
}

// The pending orders come from the sandbox iFood, confirmed and located, so each has its pin.
function ifoodOrders(base, storeId) {
  return async (i) => {
    const res = await fetch(`${base}/sandbox/marketplace/stores/${storeId}/orders`, {
      method: "POST",
      headers: { "Content-Type": "application/json", "X-Sandbox-Token": sandboxToken },
      body: JSON.stringify({
        ...manualOrder(i),
        displayId: String(10000 + i),
        confirmed: true,
        ...(located ? place(i) : {}),
      }),
    });
    if (!res.ok) throw new Error(`sandbox order ${i} answered ${res.status}: ${await res.text()}`);
  };
}

// 60 routes of 8 orders: one out with each courier, ten built without a courier, the rest
// concluded; then the 500 orders left pending, on the map.
async function seed(call, sendIfood) {
  const shift = await call("POST", "/shift/open");
  const couriers = (await call("GET", "/motoboy/store")).map((m) => m.id);
  for (const id of couriers) {
    await call("POST", `/shift/${shift.id}/motoboy`, {
      motoboyId: id,
      dailyRate: 50,
    });
  }
  let n = 0;
  const createOrders = async (count) => {
    const from = n;
    n += count;
    const made = await Promise.all(
      Array.from({ length: count }, (_, k) => call("POST", "/order/manual", manualOrder(from + k))),
    );
    return made.map((order) => order.id);
  };
  for (let r = 0; r < ROUTES; r++) {
    const ids = await createOrders(PER_ROUTE);
    const out = r >= ROUTES - couriers.length;
    const waiting = !out && r >= ROUTES - couriers.length - 10;
    const body = { shiftId: shift.id, orderIds: ids };
    if (!waiting) body.motoboyId = couriers[r % couriers.length];
    const route = await call("POST", "/route", body);
    if (waiting) continue;
    await call("PATCH", `/route/${route.id}/dispatch`);
    if (!out) await call("PATCH", `/route/${route.id}/complete`);
  }
  for (let i = 0; i < PENDING; i += 10) {
    await Promise.all(Array.from({ length: 10 }, (_, k) => sendIfood(n + i + k)));
  }
  return n + PENDING;
}

function stats(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (p) => sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
  return { min: sorted[0], median: at(0.5), max: sorted[sorted.length - 1] };
}

const fmt = (s) =>
  `median ${s.median.toFixed(1)} ms (min ${s.min.toFixed(1)}, max ${s.max.toFixed(1)})`;

// In the page: once the DOM shows the new order, the console's own measure of that commit (from
// the lists handed to the page to the commit) and the time from the last answer the reload read
// to the commit (which adds reading and normalising the answers).
function watchNextCommit(name) {
  return new Promise((done) => {
    const started = performance.now();
    const observer = new MutationObserver(() => {
      const committedAt = performance.now();
      if (!document.body.innerText.includes(name)) return; // not yet the new lists
      const answers = performance
        .getEntriesByType("resource")
        .filter((e) => e.startTime >= started && e.initiatorType === "fetch");
      const lastAnswer = Math.max(...answers.map((e) => e.responseEnd));
      const render = performance.getEntriesByName("dashboard-data:render").at(-1);
      observer.disconnect();
      performance.clearResourceTimings();
      done({
        render: render?.duration ?? NaN,
        fromAnswer: committedAt - lastAnswer,
      });
    });
    observer.observe(document.body, {
      subtree: true,
      childList: true,
      characterData: true,
    });
  });
}

// In the page: once the new order's pin is on the map, the time from the last answer the reload
// read, and how many pins changed on the way (added, removed or redrawn).
function watchNextPin(displayId) {
  const pane = document.querySelector(".leaflet-marker-pane");
  const touched = new Set();
  let added = 0;
  let removed = 0;
  const started = performance.now();
  return new Promise((done) => {
    const observer = new MutationObserver((records) => {
      const at = performance.now();
      for (const record of records) {
        for (const node of record.addedNodes)
          if (node.classList?.contains("delivery-map__pin")) added++;
        for (const node of record.removedNodes)
          if (node.classList?.contains("delivery-map__pin")) removed++;
        const target =
          record.target instanceof Element ? record.target : record.target.parentElement;
        const pin = target?.closest(".delivery-map__pin");
        if (pin) touched.add(pin);
      }
      if (!pane.querySelector(`.delivery-map__pin[aria-label^="#${displayId} "]`)) return;
      observer.disconnect();
      const answers = performance
        .getEntriesByType("resource")
        .filter((e) => e.startTime >= started && e.initiatorType === "fetch");
      performance.clearResourceTimings();
      done({
        fromAnswer: at - Math.max(...answers.map((e) => e.responseEnd)),
        added,
        removed,
        redrawn: touched.size - added,
      });
    });
    observer.observe(pane, {
      subtree: true,
      childList: true,
      attributes: true,
      characterData: true,
    });
  });
}

// In the page: clicks the pin of `displayId` and waits until it is drawn selected (or not);
// counts the pins whose element changed meanwhile, the clicked one included.
function clickPin(displayId) {
  const pane = document.querySelector(".leaflet-marker-pane");
  const pin = pane.querySelector(`.delivery-map__pin[aria-label^="#${displayId} "]`);
  const wanted = pin.getAttribute("aria-pressed") === "true" ? "false" : "true";
  const touched = new Set();
  let addedOrRemoved = 0;
  return new Promise((done) => {
    let started = 0;
    let settled = null;
    const finish = () => {
      observer.disconnect();
      done({ ms: settled - started, touched: touched.size, addedOrRemoved });
    };
    const observer = new MutationObserver((records) => {
      for (const record of records) {
        addedOrRemoved += record.addedNodes.length + record.removedNodes.length;
        const target =
          record.target instanceof Element ? record.target : record.target.parentElement;
        const touchedPin = target?.closest(".delivery-map__pin");
        if (touchedPin) touched.add(touchedPin);
      }
      if (settled === null && pin.getAttribute("aria-pressed") === wanted) {
        settled = performance.now();
        // Two frames more, so late updates of other pins are counted too.
        requestAnimationFrame(() => requestAnimationFrame(finish));
      }
    });
    observer.observe(pane, {
      subtree: true,
      childList: true,
      attributes: true,
      characterData: true,
    });
    started = performance.now();
    pin.dispatchEvent(new MouseEvent("click", { bubbles: true, cancelable: true, view: window }));
  });
}

async function main() {
  const dataDir = mkdtempSync(join(tmpdir(), "zumbra-bench-ui-"));
  const seedOut = execFileSync(serviceBinary, ["seed-demo", "--data-dir", dataDir], {
    encoding: "utf8",
  });
  const owner = seedOut
    .split("\n")
    .map((l) => l.split("\t"))
    .find((c) => c[0] === "OWNER");
  const { child, base } = await startService(dataDir);
  const ui = await serveUi(uiDir);
  const browser = await chromium.launch({
    executablePath: "/usr/bin/chromium",
    args: [
      "--no-sandbox",
      "--headless",
      "--disable-gpu",
      "--js-flags=--expose-gc",
      "--enable-precise-memory-info",
      "--no-first-run",
    ],
  });
  try {
    const login = await fetch(`${base}/auth/login`, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ email: owner[1], password: owner[2] }),
    }).then((r) => r.json());
    const call = client(base, login.accessToken);
    // The owner meets the data-use terms until the store accepts the version the console carries.
    await call("POST", "/store/terms/accept", { version: "2026-10-27" });
    const store = await call("GET", "/store/me");
    const sendIfood = ifoodOrders(base, store.id);
    let next = await seed(call, sendIfood);
    console.log(`seeded ${PENDING} pending orders and ${ROUTES} routes`);

    const page = await browser.newPage({
      viewport: { width: 1440, height: 900 },
    });
    await page.route(/\/\d+\/\d+\/\d+\.png$/, (route) =>
      route.fulfill({ status: 200, contentType: "image/png", body: TILE_PNG }),
    );
    await page.goto(`http://127.0.0.1:${uiPort}/login`);
    await page.getByPlaceholder("E-mail").fill(owner[1]);
    await page.getByPlaceholder("Senha").fill(owner[2]);
    await page.getByRole("button", { name: "Entrar" }).click();
    await page.getByText("Conectado", { exact: true }).waitFor({ timeout: 60_000 });
    await page
      .getByText(`Cliente ${next - 1} Silva`, { exact: false })
      .first()
      .waitFor({ timeout: 60_000 });
    await page.evaluate(() => performance.setResourceTimingBufferSize(10_000));
    if (located) {
      await page
        .locator(`.delivery-map__pin[aria-label^="#${10000 + next - 1} "]`)
        .waitFor({ state: "attached", timeout: 60_000 });
    }
    console.log(`map: ${await page.locator(".delivery-map__pin").count()} pins`);

    const renders = [];
    const fromAnswers = [];
    const toPins = [];
    const pinChanges = [];
    for (let i = 0; i < RELOADS; i++) {
      const commit = page.evaluate(watchNextCommit, `Cliente ${next} Silva`);
      await call("POST", "/order/manual", manualOrder(next++));
      const measured = await commit;
      renders.push(measured.render);
      fromAnswers.push(measured.fromAnswer);
    }
    // The same push, now with the new order located: the reload is done when its pin is drawn.
    for (let i = 0; located && i < RELOADS; i++) {
      const pin = page.evaluate(watchNextPin, String(10000 + next));
      await sendIfood(next++);
      const measured = await pin;
      toPins.push(measured.fromAnswer);
      pinChanges.push(`+${measured.added} -${measured.removed} ~${measured.redrawn}`);
    }
    const pendingNow = next - ROUTES * PER_ROUTE;
    console.log(`reload after a push event, ${pendingNow} pending:`);
    console.log(`  re-render (lists handed to the page → commit): ${fmt(stats(renders))}`);
    console.log(
      `  last answer → commit (reading and normalising included): ${fmt(stats(fromAnswers))}`,
    );
    if (located) {
      console.log(`  last answer → the new order's pin on the map: ${fmt(stats(toPins))}`);
      const changeCounts = [...new Set(pinChanges)].join(", ");
      console.log(`  pins changed per reload (+added -removed ~redrawn): ${changeCounts}`);
    }

    const clicks = [];
    const touchedPerClick = [];
    for (let i = 0; located && i < PIN_CLICKS; i++) {
      // Select, then unselect, pins spread over the list.
      const displayId = String(10000 + ROUTES * PER_ROUTE + Math.floor(i / 2) * 23);
      const measured = await page.evaluate(clickPin, displayId);
      clicks.push(measured.ms);
      touchedPerClick.push(`${measured.touched} (nodes added/removed: ${measured.addedOrRemoved})`);
    }
    if (located) {
      console.log(`pin click to the pin drawn (un)selected: ${fmt(stats(clicks))}`);
      console.log(`  pins touched per click: ${[...new Set(touchedPerClick)].join(", ")}`);
    }

    const search = page.getByPlaceholder("Buscar pedido");
    const keystrokes = [];
    for (let i = 0; i < KEYSTROKES; i++) {
      await search.fill("");
      await page.waitForTimeout(50);
      keystrokes.push(
        await search.evaluate(
          (input, text) => {
            return new Promise((done) => {
              const observer = new MutationObserver(() => {
                observer.disconnect();
                done(performance.now() - started);
              });
              observer.observe(document.body, {
                subtree: true,
                childList: true,
                characterData: true,
              });
              const setValue = Object.getOwnPropertyDescriptor(
                HTMLInputElement.prototype,
                "value",
              ).set;
              setValue.call(input, text);
              const started = performance.now();
              input.dispatchEvent(new Event("input", { bubbles: true }));
            });
          },
          `#${1 + (i % 9)}`,
        ),
      );
    }
    await search.fill("");
    console.log(`search keystroke to filtered list: ${fmt(stats(keystrokes))}`);

    const heap = () =>
      page.evaluate(async () => {
        globalThis.gc();
        await new Promise((r) => setTimeout(r, 100));
        globalThis.gc();
        return performance.memory.usedJSHeapSize;
      });
    // Readings after 0, 50 and 100 reloads: flat means the reloads leave nothing behind.
    const refresh = page.getByRole("button", { name: "Atualizar" });
    const readings = [await heap()];
    for (let i = 1; i <= HEAP_RELOADS; i++) {
      const done = page.waitForResponse((r) => r.url().includes("/missing-fees"));
      await refresh.click();
      await done;
      await page.evaluate(() => performance.clearResourceTimings());
      if (i % 50 === 0) readings.push(await heap());
    }
    const mb = (b) => (b / 1048576).toFixed(1);
    console.log(`JS heap after 0 / 50 / 100 reloads: ${readings.map(mb).join(" / ")} MB`);
  } finally {
    await browser.close();
    ui.close();
    child.kill("SIGTERM");
    rmSync(dataDir, { recursive: true, force: true });
  }
}

await main();
