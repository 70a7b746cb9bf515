import { createServer, type Server } from "node:http";
import { deflateSync } from "node:zlib";

// A stand-in for the delivery map's tile server, on loopback, so map tests never reach the
// internet and can tell that the map asked for tiles.
//
// The UI build under test must carry the matching address (it is fixed when the UI is built):
//   VITE_MAP_TILE_URL="http://127.0.0.1:$ZUMBRA_E2E_TILE_PORT/{z}/{x}/{y}.png"
// with ZUMBRA_E2E_TILE_PORT defaulting to 18789 (`tilePort` below).
//
// API
//   startTileServer(port = tilePort): Promise<TileServer>
//     Listens on 127.0.0.1:port. GET or HEAD /{z}/{x}/{y}.png (whole numbers) answers 200 with
//     TILE_PNG (image/png, not cacheable, so every page load asks again); anything else 404.
//   TileServer.urlTemplate        the template above, for this server's port
//   TileServer.requests           tiles asked for so far, "z/x/y" in arrival order
//   TileServer.count()            how many tiles were asked for since start or the last reset()
//   TileServer.waitForRequests(n) resolves once n tiles have been asked for since the last reset
//                                 (wrap it in the test's own time limit)
//   TileServer.reset()            forgets the requests seen so far
//   TileServer.close()            stops listening and ends open connections
//   TILE_PNG                      the 256 × 256 image every tile gets: light ground, darker edge
//
// Typical use in a test file:
//   let tiles: TileServer;
//   test.beforeAll(async () => { tiles = await startTileServer(); });
//   test.afterAll(() => tiles.close());
//   ... await expect.poll(() => tiles.count()).toBeGreaterThan(0);

export const tilePort = Number(process.env.ZUMBRA_E2E_TILE_PORT ?? 18789);

const TILE_SIZE = 256;
const GROUND = [0xe8, 0xe4, 0xd8];
const EDGE = [0xa8, 0xa4, 0x98];

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes: Buffer): number {
  let crc = 0xffffffff;
  for (const byte of bytes) crc = CRC_TABLE[(crc ^ byte) & 0xff]! ^ (crc >>> 8);
  return (crc ^ 0xffffffff) >>> 0;
}

function chunk(type: string, data: Buffer): Buffer {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, "latin1"), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

// An 8-bit RGB PNG: every row starts with filter type 0 (none).
function tileImage(): Buffer {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(TILE_SIZE, 0);
  header.writeUInt32BE(TILE_SIZE, 4);
  header.set([8, 2, 0, 0, 0], 8);
  const rowLength = 1 + TILE_SIZE * 3;
  const pixels = Buffer.alloc(rowLength * TILE_SIZE);
  for (let y = 0; y < TILE_SIZE; y += 1) {
    for (let x = 0; x < TILE_SIZE; x += 1) {
      const edge = x === 0 || y === 0 || x === TILE_SIZE - 1 || y === TILE_SIZE - 1;
      pixels.set(edge ? EDGE : GROUND, y * rowLength + 1 + x * 3);
    }
  }
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk("IHDR", header),
    chunk("IDAT", deflateSync(pixels)),
    chunk("IEND", Buffer.alloc(0)),
  ]);
}

export const TILE_PNG = tileImage();

const TILE_PATH = /^\/(\d+)\/(\d+)\/(\d+)\.png$/;

export interface TileServer {
  urlTemplate: string;
  readonly requests: readonly string[];
  count(): number;
  waitForRequests(count: number): Promise<void>;
  reset(): void;
  close(): Promise<void>;
}

export async function startTileServer(port = tilePort): Promise<TileServer> {
  let requests: string[] = [];
  let waiters: { count: number; resolve: () => void }[] = [];
  const wakeWaiters = () => {
    const ready = waiters.filter((waiter) => requests.length >= waiter.count);
    waiters = waiters.filter((waiter) => requests.length < waiter.count);
    for (const waiter of ready) waiter.resolve();
  };

  const server: Server = createServer((req, res) => {
    const match = TILE_PATH.exec(new URL(req.url ?? "/", "http://x").pathname);
    if (!match || (req.method !== "GET" && req.method !== "HEAD")) {
      res.writeHead(404).end();
      return;
    }
    requests.push(`${match[1]}/${match[2]}/${match[3]}`);
    res.writeHead(200, {
      "Content-Type": "image/png",
      "Content-Length": String(TILE_PNG.length),
      "Cache-Control": "no-store",
    });
    res.end(req.method === "HEAD" ? undefined : TILE_PNG);
    wakeWaiters();
  });
  await new Promise<void>((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve());
  });

  return {
    urlTemplate: `http://127.0.0.1:${port}/{z}/{x}/{y}.png`,
    get requests() {
      return requests;
    },
    count: () => requests.length,
    waitForRequests(count) {
      if (requests.length >= count) return Promise.resolve();
      return new Promise((resolve) => waiters.push({ count, resolve }));
    },
    reset() {
      requests = [];
    },
    close() {
      return new Promise((resolve) => {
        server.close(() => resolve());
        server.closeAllConnections();
      });
    },
  };
}
