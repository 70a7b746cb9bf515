// 1,000 consoles of one store on loopback and 100 broadcasts, against the service's channel and
// against the Node socket.io server under the same client load: delivery latency p50/p99 (from
// the write's request to each console's receipt) and the server's peak memory (VmHWM).
//   node realtime/bench/bench-realtime.mjs   (from e2e/, after a build; BUILD_DIR as for tests)
import { execFileSync, spawn } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { io } from "socket.io-client";

const here = dirname(fileURLToPath(import.meta.url));
const repoRoot = resolve(here, "..", "..", "..");
const serviceBinary = resolve(
  repoRoot,
  process.env.BUILD_DIR ?? "build",
  "service",
  "zumbra-service",
);
const CLIENTS = Number(process.env.BENCH_CLIENTS ?? 1000);
const BROADCASTS = Number(process.env.BENCH_BROADCASTS ?? 100);
const TRANSPORTS = (process.env.BENCH_TRANSPORTS ?? "websocket").split(",");

function startProcess(command, args) {
  const child = spawn(command, args, { stdio: ["ignore", "pipe", "ignore"] });
  return new Promise((resolveStart, reject) => {
    let out = "";
    child.stdout.on("data", (chunk) => {
      out += chunk.toString();
      if (out.includes("listening on")) resolveStart(child);
    });
    child.once("exit", (code) => reject(new Error(`${command} exited with ${code}`)));
  });
}

function peakMemoryKb(pid) {
  const status = readFileSync(`/proc/${pid}/status`, "utf8");
  return Number(/VmHWM:\s+(\d+)/.exec(status)?.[1] ?? 0);
}

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

async function connectAll(url, auth) {
  const sockets = [];
  // Batches keep the handshake burst from looking like a flood.
  for (let i = 0; i < CLIENTS; i += 50) {
    const batch = Array.from({ length: Math.min(50, CLIENTS - i) }, () => {
      const socket = io(url, { transports: TRANSPORTS, auth, reconnection: false, forceNew: true });
      sockets.push(socket);
      return new Promise((ok, fail) => {
        socket.once("connect", ok);
        socket.once("connect_error", fail);
      });
    });
    await Promise.all(batch);
  }
  return sockets;
}

async function measure(name, url, auth, trigger, pid) {
  const sockets = await connectAll(url, auth);
  const latencies = [];
  for (let round = 0; round < BROADCASTS; round++) {
    let pending = sockets.length;
    let sentAt = 0;
    const allHeard = new Promise((done) => {
      for (const socket of sockets) {
        socket.once("new_order", () => {
          latencies.push(performance.now() - sentAt);
          if (--pending === 0) done();
        });
      }
    });
    sentAt = performance.now();
    await trigger();
    await allHeard;
  }
  const memoryKb = peakMemoryKb(pid);
  sockets.forEach((socket) => socket.close());
  latencies.sort((a, b) => a - b);
  const result = {
    name,
    p50: percentile(latencies, 50),
    p99: percentile(latencies, 99),
    memoryMb: memoryKb / 1024,
    samples: latencies.length,
  };
  console.log(
    `${name}: p50 ${result.p50.toFixed(2)} ms, p99 ${result.p99.toFixed(2)} ms, ` +
      `peak memory ${result.memoryMb.toFixed(1)} MB (${result.samples} deliveries)`,
  );
  return result;
}

async function benchService() {
  const dataDir = mkdtempSync(join(tmpdir(), "zumbra-bench-rt-"));
  const accounts = execFileSync(serviceBinary, ["seed-demo", "--data-dir", dataDir], {
    encoding: "utf8",
  });
  const [, email, password] = accounts.split("\n")[0].split("\t");
  const port = 18870;
  const child = await startProcess(serviceBinary, [
    "serve",
    "--data-dir",
    dataDir,
    "--listen",
    `127.0.0.1:${port}`,
    "--realtime-publish-trigger",
    "on",
    "--realtime-max-sockets-per-address",
    String(CLIENTS + 100),
  ]);
  const base = `http://127.0.0.1:${port}`;
  try {
    const login = await fetch(`${base}/auth/login`, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ email, password }),
    });
    const { accessToken } = await login.json();
    const trigger = () =>
      fetch(`${base}/realtime/publish`, {
        method: "POST",
        headers: { "Content-Type": "application/json", Authorization: `Bearer ${accessToken}` },
        body: JSON.stringify({ event: "new_order" }),
      });
    return await measure("zumbra-service", base, { token: accessToken }, trigger, child.pid);
  } finally {
    child.kill("SIGTERM");
    rmSync(dataDir, { recursive: true, force: true });
  }
}

async function benchNodePeer() {
  const port = 18871;
  const child = await startProcess(process.execPath, [join(here, "node-peer.mjs"), String(port)]);
  const base = `http://127.0.0.1:${port}`;
  try {
    const trigger = () => fetch(`${base}/publish/store1/new_order`, { method: "POST" });
    return await measure("node socket.io", base, { store: "store1" }, trigger, child.pid);
  } finally {
    child.kill("SIGTERM");
  }
}

const ours = await benchService();
const peer = await benchNodePeer();
console.log(
  `ratios (service / Node): p99 ${(ours.p99 / peer.p99).toFixed(2)}, ` +
    `p50 ${(ours.p50 / peer.p50).toFixed(2)}, memory ${(ours.memoryMb / peer.memoryMb).toFixed(2)}`,
);
process.exit(0);
