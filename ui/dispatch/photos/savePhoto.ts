// "Baixar foto": the image is already in memory, so it is saved from there, never re-read by URL.

/** The bytes of a base64 data URL, as the API client hands images over. */
export function blobFromDataUrl(dataUrl: string): Blob {
  const match = /^data:([^;,]*)(;base64)?,(.*)$/s.exec(dataUrl);
  if (match === null) throw new Error("not a data URL");
  const [, declaredType = "", base64, payload = ""] = match;
  const type = declaredType !== "" ? declaredType : "application/octet-stream";
  if (base64 === undefined) return new Blob([decodeURIComponent(payload)], { type });
  const text = atob(payload);
  const bytes = new Uint8Array(text.length);
  for (let index = 0; index < text.length; index += 1) bytes[index] = text.charCodeAt(index);
  return new Blob([bytes], { type });
}

// Some engines (the desktop web view) read a download's address only after the click returns, so
// the address lives on for a while instead of being revoked at once.
export const KEEP_DOWNLOAD_ADDRESS_MS = 60_000;

/** Hands the image to the browser (or the shell's download handler) under the given name. */
export function savePhoto(dataUrl: string, fileName: string, doc: Document = document): void {
  const address = URL.createObjectURL(blobFromDataUrl(dataUrl));
  const anchor = doc.createElement("a");
  anchor.href = address;
  anchor.download = fileName;
  anchor.style.display = "none";
  doc.body.appendChild(anchor);
  try {
    anchor.click();
  } finally {
    anchor.remove();
    setTimeout(() => {
      URL.revokeObjectURL(address);
    }, KEEP_DOWNLOAD_ADDRESS_MS);
  }
}
