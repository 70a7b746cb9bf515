import { afterEach, describe, expect, it, vi } from "vitest";
import { blobFromDataUrl, savePhoto } from "./savePhoto";

afterEach(() => {
  vi.restoreAllMocks();
  vi.useRealTimers();
});

describe("blobFromDataUrl", () => {
  it.each([
    { url: "data:image/jpeg;base64,/9j/2w==", type: "image/jpeg", bytes: [0xff, 0xd8, 0xff, 0xdb] },
    { url: "data:;base64,AAE=", type: "application/octet-stream", bytes: [0, 1] },
    { url: "data:text/plain,a%20b", type: "text/plain", bytes: [0x61, 0x20, 0x62] },
  ])("reads $url", async ({ url, type, bytes }) => {
    const blob = blobFromDataUrl(url);
    expect(blob.type).toBe(type);
    expect([...new Uint8Array(await blob.arrayBuffer())]).toEqual(bytes);
  });

  it("refuses anything else", () => {
    expect(() => blobFromDataUrl("https://example.com/foto.jpg")).toThrow();
  });
});

describe("savePhoto", () => {
  it("clicks a download link to an object URL with the file name, then lets the address go a minute later", () => {
    vi.useFakeTimers();
    const created: Blob[] = [];
    URL.createObjectURL = vi.fn((blob: Blob) => {
      created.push(blob);
      return "blob:foto";
    });
    const revoke = vi.fn();
    URL.revokeObjectURL = revoke;
    const clicks: { href: string; download: string }[] = [];
    vi.spyOn(HTMLAnchorElement.prototype, "click").mockImplementation(function (
      this: HTMLAnchorElement,
    ) {
      clicks.push({ href: this.href, download: this.download });
    });

    savePhoto("data:image/jpeg;base64,/9j/2w==", "pedido-A123.jpg");

    expect(clicks).toEqual([{ href: "blob:foto", download: "pedido-A123.jpg" }]);
    expect(created[0]?.type).toBe("image/jpeg");
    expect(document.querySelector("a")).toBeNull();
    vi.advanceTimersByTime(59_999);
    expect(revoke).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(revoke).toHaveBeenCalledWith("blob:foto");
  });
});
