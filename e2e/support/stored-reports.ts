import { execFileSync } from "node:child_process";
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";

// What a support person reads of the reports users sent from "Sugestão ou reclamação": the rows
// the service keeps in its database, read with Python's sqlite3 module (python3 comes with the
// SMTP sink's package) from the data folder of the service process listening on a port.

export interface StoredStep {
  at: string;
  name: string;
}

export interface StoredFailedRequest {
  at: string;
  method: string;
  path: string;
  status: number;
}

export interface StoredUserReport {
  kind: string;
  userId: string | null;
  storeId: string | null;
  createdAt: number;
  body: {
    kind: string;
    message: string;
    app: string;
    version: string;
    screen: string;
    online: boolean;
    pendingQueue: number;
    steps: StoredStep[];
    errors: StoredFailedRequest[];
  };
}

/** The `--data-dir` of the `zumbra-service serve` process listening on `port` of loopback. */
export function dataDirOfServiceOn(port: number): string {
  const listen = `127.0.0.1:${port}`;
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    let args: string[];
    try {
      args = readFileSync(join("/proc", entry, "cmdline"), "utf8").split("\0");
    } catch {
      continue; // ended meanwhile, or not ours to read
    }
    if (!args.includes("serve") || args[args.indexOf("--listen") + 1] !== listen) continue;
    const dataDir = args[args.indexOf("--data-dir") + 1];
    if (args.includes("--data-dir") && dataDir) return dataDir;
  }
  throw new Error(`no zumbra-service serves ${listen}`);
}

const READ_USER_REPORTS = `
import json, pathlib, sqlite3, sys
db = sqlite3.connect(pathlib.Path(sys.argv[1]).as_uri() + "?mode=ro", uri=True)
rows = db.execute(
    "SELECT kind, user_id, store_id, body, created_at FROM client_reports"
    " WHERE kind IN ('problem', 'suggestion') ORDER BY created_at, id"
).fetchall()
print(json.dumps([
    {"kind": k, "userId": u, "storeId": s, "body": json.loads(b), "createdAt": c}
    for (k, u, s, b, c) in rows
]))
`;

/** The users' reports the service at `apiUrl` has stored, oldest first. */
export function storedUserReports(apiUrl: string): StoredUserReport[] {
  const dataDir = dataDirOfServiceOn(Number(new URL(apiUrl).port));
  const out = execFileSync(
    "/usr/bin/python3",
    ["-c", READ_USER_REPORTS, join(dataDir, "zumbra.db")],
    { encoding: "utf8" },
  );
  return JSON.parse(out) as StoredUserReport[];
}
