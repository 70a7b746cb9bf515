import { localDate } from "../../../dispatch/preopen/lastShift";

// The print-to-PDF offers the document title as the file name, so it must be a valid one.

// Characters no file name may hold, and every control character below U+0020.
// eslint-disable-next-line no-control-regex
const NOT_IN_FILE_NAMES = /[\\/:*?"<>|\u0000-\u001f]/g;

/** A name made safe for a file name: forbidden characters become blanks, blanks collapse. */
export function fileNamePart(name: string): string {
  return name.replace(NOT_IN_FILE_NAMES, " ").replace(/\s+/g, " ").trim();
}

/**
 * "Relatorio Pizzaria Boa Centro 2025-01-31 Todos": the store, the local day of the close and
 * the courier's name (or "Todos" for every courier), empty parts dropped.
 */
export function printFileName(storeName: string, closedAt: string, courierName: string | null) {
  const closed = new Date(closedAt);
  const day = Number.isNaN(closed.getTime()) ? "" : localDate(closed);
  return [
    "Relatorio",
    fileNamePart(storeName),
    day,
    courierName === null ? "Todos" : fileNamePart(courierName),
  ]
    .filter((part) => part !== "")
    .join(" ");
}
