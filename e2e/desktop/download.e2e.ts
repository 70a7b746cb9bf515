import { expect, test } from "@playwright/test";
import { existsSync, mkdirSync, readFileSync, readdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { DesktopHarness } from "../support/desktop";
import type { WebDriverSession } from "../support/webdriver";

// Files the page offers with <a download> (a delivery photo, later reports) are saved by the
// program into the user's downloads folder, never over an existing file.
const APP = "app://main";
const harness = new DesktopHarness();
// A JPEG's markers around every byte value: a file kept byte for byte, not as text.
const PHOTO = [0xff, 0xd8, 0xff, 0xe0, ...Array.from({ length: 256 }, (_, i) => i), 0xff, 0xd9];

// Clicks an <a download> on a blob: address of the page's own making, as "Baixar foto" does.
const CLICK_BLOB_LINK = `
  const [name, bytes] = arguments;
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([new Uint8Array(bytes)], { type: "image/jpeg" }));
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();`;

const CLICK_DATA_LINK = `
  const [name, text] = arguments;
  const link = document.createElement("a");
  link.href = "data:text/csv;charset=utf-8," + encodeURIComponent(text);
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();`;

async function fileWith(path: string, expected: Buffer): Promise<Buffer> {
  const deadline = Date.now() + 20_000;
  for (;;) {
    if (existsSync(path)) {
      const content = readFileSync(path);
      if (content.equals(expected)) return content;
    }
    if (Date.now() > deadline) {
      const folder = join(path, "..");
      const seen = existsSync(folder) ? readdirSync(folder) : [];
      throw new Error(`${path} never held the expected bytes; the folder has ${seen.join(", ")}`);
    }
    await new Promise((r) => setTimeout(r, 100));
  }
}

test.describe.serial("downloads in the real window", () => {
  let session: WebDriverSession;
  let downloads: string;

  test.beforeAll(async () => {
    await harness.start();
    // The user's downloads folder as xdg-user-dirs names it; the program makes it if missing.
    downloads = join(harness.dataHome, "Baixados");
    mkdirSync(join(harness.dataHome, "config"), { recursive: true });
    writeFileSync(
      join(harness.dataHome, "config", "user-dirs.dirs"),
      `XDG_DOWNLOAD_DIR="${downloads}"\n`,
    );
    session = await harness.openProgram();
    await session.navigate(`${APP}/login`);
  });
  test.afterAll(async () => {
    await session.end();
    await harness.stop();
  });

  test("saves a photo the page offers into the downloads folder, the page staying where it was", async () => {
    await session.execute(CLICK_BLOB_LINK, ["pedido-A123.jpg", PHOTO]);
    await fileWith(join(downloads, "pedido-A123.jpg"), Buffer.from(PHOTO));
    expect(await session.url()).toBe(`${APP}/login`);
  });

  test("never overwrites: the same name again gets a number", async () => {
    const other = PHOTO.map((byte) => byte ^ 0x5a);
    await session.execute(CLICK_BLOB_LINK, ["pedido-A123.jpg", other]);
    await fileWith(join(downloads, "pedido-A123 (1).jpg"), Buffer.from(other));
    expect(readFileSync(join(downloads, "pedido-A123.jpg"))).toEqual(Buffer.from(PHOTO));
  });

  test("saves a data: address the page offers (a CSV)", async () => {
    const csv = "pedido;valor\nA123;R$ 42,90\n";
    await session.execute(CLICK_DATA_LINK, ["pedidos-do-turno.csv", csv]);
    await fileWith(join(downloads, "pedidos-do-turno.csv"), Buffer.from(csv, "utf8"));
  });

  test("a name that points elsewhere still lands in the downloads folder, not hidden", async () => {
    const before = new Set(readdirSync(downloads));
    await session.execute(CLICK_BLOB_LINK, ["../../.fora.jpg", PHOTO]);
    const deadline = Date.now() + 20_000;
    let added: string[] = [];
    while (added.length === 0 && Date.now() < deadline) {
      await new Promise((r) => setTimeout(r, 100));
      added = readdirSync(downloads).filter((name) => !before.has(name));
    }
    expect(added).toHaveLength(1);
    expect(added[0]).toMatch(/fora\.jpg$/);
    expect(added[0]).not.toMatch(/^\./);
    await fileWith(join(downloads, added[0] ?? ""), Buffer.from(PHOTO));
    expect(existsSync(join(harness.dataHome, ".fora.jpg"))).toBe(false);
    expect(existsSync(join(downloads, "..", "..", ".fora.jpg"))).toBe(false);
  });
});
