import { crc32, deflateSync } from "node:zlib";

// A real PNG (signature, IHDR, IDAT, IEND) drawn in code: the service recognises photos by their
// headers and refuses tiny ones, and the console must be able to show it.

function chunk(type: string, data: Buffer): Buffer {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const typed = Buffer.concat([Buffer.from(type, "latin1"), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(typed) >>> 0);
  return Buffer.concat([length, typed, crc]);
}

/** An RGB picture of `width` × `height` with diagonal stripes of the given colour. */
export function stripedPng(width = 48, height = 32, rgb: [number, number, number] = [255, 105, 0]) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8; // bit depth
  header[9] = 2; // truecolour
  const rows: Buffer[] = [];
  for (let y = 0; y < height; y += 1) {
    const row = Buffer.alloc(1 + width * 3); // filter byte 0, then pixels
    for (let x = 0; x < width; x += 1) {
      const on = (x + y) % 8 < 4;
      row.set(on ? rgb : [240, 240, 240], 1 + x * 3);
    }
    rows.push(row);
  }
  // Stored without compression, so even a small picture is well above the service's minimum.
  const pixels = deflateSync(Buffer.concat(rows), { level: 0 });
  return new Uint8Array(
    Buffer.concat([
      Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
      chunk("IHDR", header),
      chunk("IDAT", pixels),
      chunk("IEND", Buffer.alloc(0)),
    ]),
  );
}
