import { readFileSync, readdirSync, readlinkSync } from "node:fs";

// A running process as /proc shows it.
export interface ProcessInfo {
  pid: number;
  parent: number;
  executable: string;
  args: string[]; // without the program path
  env: Map<string, string>;
  threads: number;
}

function nulSeparated(file: string): string[] {
  const text = readFileSync(file, "utf8");
  return text.split("\0").slice(0, text.endsWith("\0") ? -1 : undefined);
}

function describe(pid: number): ProcessInfo | null {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
    const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
    if (fields[0] === "Z") return null;
    const threads = /^Threads:\s+(\d+)$/m.exec(readFileSync(`/proc/${pid}/status`, "utf8"));
    const env = new Map<string, string>();
    for (const entry of nulSeparated(`/proc/${pid}/environ`)) {
      const at = entry.indexOf("=");
      if (at > 0) env.set(entry.slice(0, at), entry.slice(at + 1));
    }
    return {
      pid,
      parent: Number(fields[1]),
      executable: readlinkSync(`/proc/${pid}/exe`),
      args: nulSeparated(`/proc/${pid}/cmdline`).slice(1),
      env,
      threads: Number(threads?.[1] ?? 0),
    };
  } catch {
    return null; // ended while being read, or not ours to read
  }
}

// Every live process (that this user may read).
export function allProcesses(): ProcessInfo[] {
  return readdirSync("/proc")
    .filter((name) => /^\d+$/.test(name))
    .map((name) => describe(Number(name)))
    .filter((info): info is ProcessInfo => info !== null);
}

// Every live process running `executable`.
export function processesOf(executable: string): ProcessInfo[] {
  return allProcesses().filter((info) => info.executable === executable);
}

export function isRunning(pid: number): boolean {
  return describe(pid) !== null;
}

// The live processes whose parent is `pid` (the web engine's helpers of a program).
export function childrenOf(pid: number): ProcessInfo[] {
  return allProcesses().filter((info) => info.parent === pid);
}

// `roots` and everything they started, down to the last generation, among `processes`.
export function withDescendants(roots: number[], processes = allProcesses()): number[] {
  const tree = new Set(roots);
  for (let grew = true; grew;) {
    grew = false;
    for (const info of processes) {
      if (tree.has(info.parent) && !tree.has(info.pid)) {
        tree.add(info.pid);
        grew = true;
      }
    }
  }
  return [...tree];
}

async function untilEnded(pids: number[], timeoutMs: number): Promise<number[]> {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const left = pids.filter((pid) => isRunning(pid));
    if (left.length === 0 || Date.now() > deadline) return left;
    await new Promise((r) => setTimeout(r, 50));
  }
}

function signal(pids: number[], name: NodeJS.Signals): void {
  for (const pid of pids) {
    try {
      process.kill(pid, name);
    } catch {
      // already gone
    }
  }
}

// Asks every process in `pids` to end, then makes those that do not; resolves once all are
// gone (their files closed), so what they were writing can be removed.
export async function endProcesses(pids: number[], graceMs = 10_000): Promise<void> {
  signal(pids, "SIGTERM");
  const stubborn = await untilEnded(pids, graceMs);
  if (stubborn.length === 0) return;
  signal(stubborn, "SIGKILL");
  const left = await untilEnded(stubborn, graceMs);
  if (left.length > 0) throw new Error(`processes ${left.join(", ")} did not end`);
}
