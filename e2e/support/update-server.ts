import { execFileSync } from "node:child_process";
import { copyFileSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createServer, type Server } from "node:https";
import type { IncomingHttpHeaders, ServerResponse } from "node:http";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { repoRoot } from "./paths";

// What zumbra-e2e was built with (shell/CMakeLists.txt): the manifest address on this port, the
// authorities it trusts in e2e-updater/ca.pem, and the public half of e2e-updater/minisign.key.
const updaterDir = resolve(repoRoot, process.env.BUILD_DIR ?? "build", "e2e-updater");
export const updaterPort = Number(process.env.ZUMBRA_E2E_UPDATER_PORT ?? 18788);
const MANIFEST_PATH = "/desktop/latest.json";
const INSTALLER_PATH = "/desktop/zumbra_0.2.46_amd64.deb";

export interface PublishedRelease {
  version: string;
  // What the server sends as the installer, and what the signature was made over.
  served: Buffer;
  signed: Buffer;
  // The installer is sent in this many pieces, this far apart, so its progress can be watched.
  pieces: number;
  pieceDelayMs: number;
}

export type UpdateServerAnswer =
  { kind: "no-update"; delayMs: number } | { kind: "release"; release: PublishedRelease };

export interface SeenRequest {
  path: string;
  headers: IncomingHttpHeaders;
}

function run(cwd: string, program: string, args: string[]): void {
  execFileSync(program, args, { cwd, stdio: "ignore" });
}

// A test authority and a certificate for 127.0.0.1 signed by it, made afresh in `folder`.
function makeCertificates(folder: string): { key: Buffer; cert: Buffer; ca: string } {
  const ec = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes"];
  run(folder, "openssl", [
    "req",
    "-x509",
    ...ec,
    "-keyout",
    "ca.key",
    "-out",
    "ca.pem",
    "-days",
    "1",
    "-subj",
    "/CN=Zumbra desktop test authority",
  ]);
  run(folder, "openssl", [
    "req",
    ...ec,
    "-keyout",
    "server.key",
    "-out",
    "server.csr",
    "-subj",
    "/CN=127.0.0.1",
  ]);
  writeFileSync(join(folder, "san.ext"), "subjectAltName=IP:127.0.0.1\n");
  run(folder, "openssl", [
    "x509",
    "-req",
    "-in",
    "server.csr",
    "-CA",
    "ca.pem",
    "-CAkey",
    "ca.key",
    "-CAcreateserial",
    "-out",
    "server.pem",
    "-days",
    "1",
    "-extfile",
    "san.ext",
  ]);
  return {
    key: readFileSync(join(folder, "server.key")),
    cert: readFileSync(join(folder, "server.pem")),
    ca: join(folder, "ca.pem"),
  };
}

// The minisign signature text of `bytes` (base64 of the .minisig file), made with the key the
// program trusts.
function signatureText(folder: string, bytes: Buffer, version: string): string {
  const file = join(folder, "signed.bin");
  writeFileSync(file, bytes);
  run(folder, "minisign", [
    "-S",
    "-s",
    join(updaterDir, "minisign.key"),
    "-m",
    file,
    "-t",
    `timestamp:${Math.floor(Date.now() / 1000)}\tversion:${version}`,
  ]);
  return readFileSync(`${file}.minisig`).toString("base64");
}

const pause = (ms: number) => new Promise((r) => setTimeout(r, ms));

// The release server the desktop program asks for updates: HTTPS on loopback with a test
// authority handed to the program through its trusted-authorities file.
export class UpdateServer {
  private server?: Server;
  private readonly folder = mkdtempSync(join(tmpdir(), "zumbra-updates-"));
  private answer: UpdateServerAnswer = { kind: "no-update", delayMs: 0 };
  private manifest = "";
  readonly requests: SeenRequest[] = [];

  async start(): Promise<void> {
    const { key, cert, ca } = makeCertificates(this.folder);
    copyFileSync(ca, join(updaterDir, "ca.pem"));
    this.server = createServer({ key, cert }, (req, res) => {
      const path = new URL(req.url ?? "/", "https://x").pathname;
      this.requests.push({ path, headers: req.headers });
      void this.respond(path, res);
    });
    const server = this.server;
    await new Promise<void>((resolve, reject) => {
      server.once("error", reject);
      server.listen(updaterPort, "127.0.0.1", () => resolve());
    });
  }

  // What the next requests get.
  publish(answer: UpdateServerAnswer): void {
    this.answer = answer;
    if (answer.kind !== "release") return;
    const { release } = answer;
    this.manifest = JSON.stringify({
      version: release.version,
      notes: "Correções no fechamento do turno",
      pub_date: "2026-12-15T13:00:00Z",
      platforms: {
        "linux-x86_64-deb": {
          url: `https://127.0.0.1:${updaterPort}${INSTALLER_PATH}`,
          signature: signatureText(this.folder, release.signed, release.version),
        },
      },
    });
  }

  private async respond(path: string, res: ServerResponse): Promise<void> {
    const answer = this.answer;
    if (path === MANIFEST_PATH && answer.kind === "no-update") {
      await pause(answer.delayMs);
      res.writeHead(204).end();
    } else if (path === MANIFEST_PATH) {
      res.writeHead(200, { "Content-Type": "application/json" }).end(this.manifest);
    } else if (path === INSTALLER_PATH && answer.kind === "release") {
      const { served, pieces, pieceDelayMs } = answer.release;
      res.writeHead(200, {
        "Content-Type": "application/octet-stream",
        "Content-Length": String(served.length),
      });
      const size = Math.ceil(served.length / pieces);
      for (let at = 0; at < served.length; at += size) {
        res.write(served.subarray(at, at + size));
        await pause(pieceDelayMs);
      }
      res.end();
    } else {
      res.writeHead(404).end();
    }
  }

  async stop(): Promise<void> {
    const server = this.server;
    if (server) {
      server.closeAllConnections();
      await new Promise<void>((resolve) => server.close(() => resolve()));
    }
    rmSync(join(updaterDir, "ca.pem"), { force: true });
    rmSync(this.folder, { recursive: true, force: true });
  }
}
