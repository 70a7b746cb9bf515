import { expect, test } from "@playwright/test";
import { execFileSync } from "node:child_process";
import { mkdirSync, readdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { apiUrl, sandboxToken } from "../support/accounts";
import { Courier } from "../support/courier";
import { DesktopHarness } from "../support/desktop";
import {
  bodyHas,
  keepScreenshot,
  press,
  signInOnDesktop,
  waitAndPress,
} from "../support/desktop-console";
import {
  buttonOnScreen,
  keepScreenPicture,
  managedWindows,
  waitForWindow,
  type ManagedWindow,
} from "../support/desktop-print";
import { RealPointer } from "../support/pointer";
import { apiPort } from "../support/paths";
import { seedDemoStore, type DemoAccount } from "../support/service";
import { StoreDesk } from "../support/store-api";
import { dataDirOfServiceOn } from "../support/stored-reports";
import { acceptTerms, ownerOf } from "../support/terms";
import type { WebDriverSession } from "../support/webdriver";

// Printing the shift report in the real window, under a window manager: the close sequence ends
// on the report, its "Gerar PDF de todos" (pressed with the real mouse) opens the system's print
// dialog over the window, and a cancel brings the user back to the report, the page still alive;
// the report opened again from the pre-open screen prints to a PDF file ("Print to File").

const harness = new DesktopHarness();
const REPORT = '[role="dialog"].report-dialog';
const reportShown = `return Boolean(document.querySelector(${JSON.stringify(REPORT)}));`;
const printReady = `return [...document.querySelectorAll(${JSON.stringify(`${REPORT} button`)})].some(
  (b) => b.textContent.trim() === "Gerar PDF de todos" && !b.disabled);`;

// The print dialog: a modal dialog window of the program's, standing over its main window.
const printDialogOver = (main: ManagedWindow) => (windows: ManagedWindow[]) =>
  windows.find(
    (w) =>
      w.transientFor === main.id &&
      w.types.includes("_NET_WM_WINDOW_TYPE_DIALOG") &&
      w.states.includes("_NET_WM_STATE_MODAL"),
  );

test.describe.serial("printing in the desktop window", () => {
  let owner: DemoAccount;
  let courierName: string;
  let session: WebDriverSession;
  let pointer: RealPointer;
  let documents: string;

  // Presses a PDF button of the report with the real mouse; the print dialog opens over the window.
  async function openPrintDialog(main: ManagedWindow, button = "Gerar PDF de todos") {
    await session.waitFor(printReady, "printing ready");
    await pointer.click(await buttonOnScreen(session, REPORT, button));
    // The engine enumerates the printers first: on a busy machine that takes a while.
    return waitForWindow(
      harness.env,
      printDialogOver(main),
      "the print dialog over the window",
      60_000,
    );
  }

  // Prints through the dialog with Enter (after `keys`), and reads the PDF once the page has
  // heard that printing ended.
  async function printToFile(dialog: ManagedWindow, main: ManagedWindow, keys: string[]) {
    // While the dialog is open the page's title is the file name it offers.
    const fileName = await session.execute<string>("return document.title;");
    await pointer.xdotool("windowfocus", "--sync", String(dialog.id));
    for (const key of [...keys, "Return"]) await pointer.xdotool("key", key);
    await waitForDialogClosed(main);
    await session.waitFor(
      `return document.title !== ${JSON.stringify(fileName)};`,
      "the page's own title back",
      60_000,
    );
    const pdf = join(documents, `${fileName}.pdf`);
    expect(readdirSync(documents)).toContain(`${fileName}.pdf`);
    const info = execFileSync("/usr/bin/pdfinfo", [pdf], { encoding: "utf8" });
    const text = execFileSync("/usr/bin/pdftotext", ["-layout", "-enc", "UTF-8", pdf, "-"], {
      encoding: "utf8",
    }).replace(/[ \t\u00a0]+/g, " ");
    return { fileName, pageSize: /^Page size:\s*(.+)$/m.exec(info)?.[1] ?? "", text };
  }

  async function waitForDialogClosed(main: ManagedWindow): Promise<void> {
    await waitForWindow(
      harness.env,
      (windows) => (printDialogOver(main)(windows) ? undefined : main),
      "the print dialog closed",
    );
  }

  const mainWindow = () =>
    waitForWindow(
      harness.env,
      (windows) =>
        windows.find((w) => w.className === "com.zumbra.desktop" && w.transientFor === null),
      "the program's window",
    );

  test.beforeAll(async () => {
    // A store of this file's own in the run's service: its shift is opened and closed here.
    const accounts = seedDemoStore(dataDirOfServiceOn(apiPort));
    owner = ownerOf(accounts);
    await acceptTerms(apiUrl(), owner);
    const desk = await StoreDesk.signIn(apiUrl(), owner, sandboxToken());
    const courierAccount = accounts.find((a) => a.role === "MOTOBOY");
    if (!courierAccount) throw new Error("the demo store has no courier");
    const courier = await Courier.signIn(apiUrl(), courierAccount);
    courierName = courier.name;
    const shiftId = await desk.openShift();
    await desk.call("POST", `/shift/${shiftId}/motoboy`, {
      motoboyId: courier.id,
      dailyRate: 60,
    });
    await harness.start({ windowManager: true });
    // "Print to File" saves into the user's documents folder, as xdg-user-dirs names it.
    documents = join(harness.dataHome, "Documentos");
    mkdirSync(documents, { recursive: true });
    mkdirSync(join(harness.dataHome, "config"), { recursive: true });
    writeFileSync(
      join(harness.dataHome, "config", "user-dirs.dirs"),
      `XDG_DOCUMENTS_DIR="${documents}"\n`,
    );
    pointer = new RealPointer(harness.env);
    session = await harness.openProgram();
  });
  test.afterAll(async () => {
    // Set unless the store or the program failed to start.
    if (session) await session.end();
    await harness.stop();
  });

  test("the close sequence ends on the report; its print dialog opens over the window and a cancel returns to it", async () => {
    test.setTimeout(180_000);
    await signInOnDesktop(session, owner);
    await session.waitFor(bodyHas("Fechar turno"), "the open shift's console", 30_000);

    await waitAndPress(session, "button", "Fechar turno");
    await session.waitFor(
      bodyHas("O turno será fechado e o relatório final, gerado."),
      "the confirmation",
    );
    await press(session, '[role="alertdialog"] button', "Fechar turno");
    await session.waitFor(reportShown, "the shift report", 30_000);
    await session.waitFor(bodyHas(courierName), "the courier on the report");
    const pageTitle = await session.execute<string>("return document.title;");

    const main = await mainWindow();
    expect(printDialogOver(main)(await managedWindows(harness.env))).toBeUndefined();
    const dialog = await openPrintDialog(main);
    expect(dialog.className).toBe("com.zumbra.desktop");
    expect(dialog.name).toMatch(/^(Imprimir|Print)$/);
    // The page stays alive while the dialog is open, titled with the file name it offers.
    expect(await session.execute<string>("return document.title;")).toMatch(
      /^Relatorio .+ \d{4}-\d{2}-\d{2} Todos$/,
    );
    await keepScreenPicture(
      harness.env,
      "desktop-print-dialog.png",
      "the print dialog over the report",
    );

    await pointer.xdotool("windowfocus", "--sync", String(dialog.id));
    await pointer.xdotool("key", "Escape");
    await waitForDialogClosed(main);

    // Back on the report, which heard the end of printing and still answers.
    await session.waitFor(
      `return document.title === ${JSON.stringify(pageTitle)};`,
      "the page's own title back",
    );
    await session.waitFor(reportShown, "the report still open");
    await keepScreenshot(session, "desktop-print-cancelled.png", "the report after a cancel");
    await press(session, `${REPORT} button`, "Fechar");
    await session.waitFor(`return !(() => { ${reportShown} })();`, "the report put away");
    await session.waitFor(bodyHas("Nenhum turno aberto"), "the pre-open screen", 30_000);
  });

  test("the closed shift's report, opened from the pre-open screen, prints to PDF files on A4", async () => {
    test.setTimeout(240_000);
    await waitAndPress(session, "button", "Relatório do turno");
    await session.waitFor(reportShown, "the last shift's report", 30_000);
    const pageTitle = await session.execute<string>("return document.title;");
    const main = await mainWindow();

    // The only printer here is "Print to File": picked from the list the first time.
    const all = await printToFile(await openPrintDialog(main), main, ["Down"]);
    expect(all.fileName).toMatch(/^Relatorio .+ \d{4}-\d{2}-\d{2} Todos$/);
    expect(all.pageSize).toMatch(/\(A4\)$/);
    expect(all.text).toContain(courierName);
    expect(all.text).toContain("R$ 60,00");
    expect(await session.execute<string>("return document.title;")).toBe(pageTitle);

    // The next dialog starts on the printer and folder of the last print: Enter alone prints
    // the courier's own sheet, under its own name.
    const own = await printToFile(await openPrintDialog(main, "Gerar PDF"), main, []);
    expect(own.fileName).toBe(all.fileName.replace(/ Todos$/, ` ${courierName}`));
    expect(own.pageSize).toMatch(/\(A4\)$/);
    expect(own.text).toContain(courierName);
    expect(readdirSync(documents).sort()).toEqual(
      [`${all.fileName}.pdf`, `${own.fileName}.pdf`].sort(),
    );
    expect(await session.execute<string>("return document.title;")).toBe(pageTitle);
    await session.waitFor(reportShown, "the report still open");
  });
});
