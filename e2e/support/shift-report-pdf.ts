import { expect, type Locator, type Page } from "@playwright/test";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

// The shift report as it comes out of the printer: a PDF button of the report dialog is
// pressed (it puts the print document in the page and starts the print), Chromium prints the
// page in print media to a PDF on the sheets the print style asks for, and poppler reads the
// sheets back as text (pdftotext) and their size (pdfinfo).
// Headless Chromium has no print dialog: its window.print() starts a print that never ends and
// blocks every later one. So the page's print call is taken by a stand-in for the system's
// dialog, which notes the file name offered (the document title), lets the test print the page
// to PDF as the dialog would, and then says printing ended ("afterprint").

export interface PrintedReport {
  /** The document's title while the print ran: the file name offered for the PDF. */
  fileName: string;
  /** Each printed sheet's text, laid out as on paper. */
  sheets: string[];
  /** The sheet size as pdfinfo names it ("595.276 x 841.89 pts (A4)"). */
  pageSize: string;
}

declare global {
  interface Window {
    __printTitles?: string[];
  }
}

async function standInForPrintDialog(page: Page): Promise<void> {
  await page.evaluate(() => {
    if (window.__printTitles !== undefined) return;
    window.__printTitles = [];
    window.print = () => {
      window.__printTitles?.push(document.title);
    };
  });
}

function readPdf(pdf: Buffer): { text: string; pageSize: string } {
  const dir = mkdtempSync(join(tmpdir(), "zumbra-e2e-report-"));
  try {
    const path = join(dir, "relatorio.pdf");
    writeFileSync(path, pdf);
    const text = execFileSync("/usr/bin/pdftotext", ["-layout", "-enc", "UTF-8", path, "-"], {
      encoding: "utf8",
    });
    const info = execFileSync("/usr/bin/pdfinfo", [path], { encoding: "utf8" });
    const pageSize = /^Page size:\s*(.+)$/m.exec(info)?.[1]?.trim() ?? "";
    return { text, pageSize };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

/** Presses `pdfButton` and prints what the page then holds to a PDF read back as text. */
export async function printReport(page: Page, pdfButton: Locator): Promise<PrintedReport> {
  await standInForPrintDialog(page);
  const pageTitle = await page.title();
  const before = await page.evaluate(() => window.__printTitles?.length ?? 0);
  await pdfButton.click();
  await expect.poll(() => page.evaluate(() => window.__printTitles?.length ?? 0)).toBe(before + 1);
  const fileName = await page.evaluate((index) => window.__printTitles?.[index] ?? "", before);
  await page.emulateMedia({ media: "print" });
  let pdf: Buffer;
  try {
    // The sheet size and margins are the print style's own (Chromium's default is Letter).
    pdf = await page.pdf({ preferCSSPageSize: true, printBackground: true });
  } finally {
    await page.emulateMedia({ media: "screen" });
    await page.evaluate(() => window.dispatchEvent(new Event("afterprint")));
  }
  // Once printing ended the page has its own title back.
  await expect(page).toHaveTitle(pageTitle);
  const { text, pageSize } = readPdf(pdf);
  const sheets = text.split("\f").filter((sheet) => sheet.trim() !== "");
  return { fileName, sheets, pageSize };
}

/** `text` with its runs of blanks (no-break ones included) made one space, for line checks. */
export function squeezed(text: string): string {
  return text.replace(/[ \t\u00a0]+/g, " ");
}

/** The lines of a sheet, blanks squeezed and trimmed, empty ones dropped. */
export function sheetLines(sheet: string): string[] {
  return sheet
    .split("\n")
    .map((line) => squeezed(line).trim())
    .filter((line) => line !== "");
}
