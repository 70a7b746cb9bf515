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
    // The download has taken its copy once the click is handled.
    setTimeout(() => {
      URL.revokeObjectURL(address);
    }, 0);
  }
}
