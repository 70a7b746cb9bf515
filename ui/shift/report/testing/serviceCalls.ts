/// <reference types="node" />
import { crc32, deflateSync } from "node:zlib";
import type { DemoAccount } from "./serviceProcess";

// Plain JSON calls to the service, as the console and the courier app make them; a refusal
// throws with the service's own status, code and message so a failing step says why.

export class Refusal extends Error {
  constructor(
    readonly request: string,
    readonly status: number,
    readonly code: string | undefined,
  ) {
    super(`${request} answered ${status} ${code ?? ""}`);
  }
}

export type Body = Record<string, unknown> | Uint8Array | undefined;

export class Caller {
  constructor(
    private readonly base: string,
    private readonly headers: Record<string, string>,
    readonly id = "",
  ) {}

  static async signIn(base: string, account: DemoAccount): Promise<Caller> {
    const answer = await fetch(`${base}/auth/login`, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ email: account.email, password: account.password }),
    });
    if (!answer.ok) throw new Refusal(`sign-in of ${account.email}`, answer.status, undefined);
    const body = (await answer.json()) as { accessToken: string; user: { id: string } };
    return new Caller(base, { Authorization: `Bearer ${body.accessToken}` }, body.user.id);
  }

  async call<T = unknown>(method: string, path: string, body?: Body): Promise<T> {
    const binary = body instanceof Uint8Array;
    const answer = await fetch(`${this.base}${path}`, {
      method,
      headers: {
        ...this.headers,
        ...(body === undefined
          ? {}
          : { "Content-Type": binary ? "application/octet-stream" : "application/json" }),
      },
      body: body === undefined ? undefined : binary ? Buffer.from(body) : JSON.stringify(body),
    });
    const text = await answer.text();
    if (!answer.ok) {
      const refusal = (text === "" ? {} : JSON.parse(text)) as { code?: string };
      throw new Refusal(`${method} ${path}`, answer.status, refusal.code);
    }
    return (text === "" ? null : JSON.parse(text)) as T;
  }
}

function pngChunk(type: string, data: Buffer): Buffer {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const typed = Buffer.concat([Buffer.from(type, "latin1"), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(typed) >>> 0);
  return Buffer.concat([length, typed, crc]);
}

/** A real PNG picture, stored uncompressed so it is above the service's smallest photo. */
export function proofPhoto(width = 48, height = 32): Uint8Array {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;
  header[9] = 2;
  const rows: Buffer[] = [];
  for (let y = 0; y < height; y += 1) {
    const row = Buffer.alloc(1 + width * 3);
    for (let x = 0; x < width; x += 1)
      row.set((x + y) % 8 < 4 ? [246, 112, 15] : [240, 240, 240], 1 + x * 3);
    rows.push(row);
  }
  return new Uint8Array(
    Buffer.concat([
      Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
      pngChunk("IHDR", header),
      pngChunk("IDAT", deflateSync(Buffer.concat(rows), { level: 0 })),
      pngChunk("IEND", Buffer.alloc(0)),
    ]),
  );
}
