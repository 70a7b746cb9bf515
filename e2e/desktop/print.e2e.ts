import { expect, test } from "@playwright/test";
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
// dialog over the window, and a cancel brings the user back to the report, the page still alive.

const harness = new DesktopHarness();
const REPORT = '[role="dialog"].report-dialog';
const reportShown = `return Boolean(document.querySelector(${JSON.stringify(REPORT)}));`;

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
  });
  test.afterAll(async () => {
    await harness.stop();
  });

  test("the close sequence ends on the report; its print dialog opens over the window and a cancel returns to it", async () => {
    test.setTimeout(180_000);
    const pointer = new RealPointer(harness.env);
    const session: WebDriverSession = await harness.openProgram();
    try {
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
      await session.waitFor(
        `return [...document.querySelectorAll(${JSON.stringify(`${REPORT} button`)})].some((b) =>
           b.textContent.trim() === "Gerar PDF de todos" && !b.disabled);`,
        "printing ready",
      );
      const pageTitle = await session.execute<string>("return document.title;");

      const main = await waitForWindow(
        harness.env,
        (windows) => windows.find((w) => w.className === "com.zumbra.desktop"),
        "the program's window",
      );
      expect(printDialogOver(main)(await managedWindows(harness.env))).toBeUndefined();

      await pointer.click(await buttonOnScreen(session, REPORT, "Gerar PDF de todos"));
      // The engine enumerates the printers first: on a busy machine that takes a while.
      const dialog = await waitForWindow(
        harness.env,
        printDialogOver(main),
        "the print dialog over the window",
        60_000,
      );
      expect(dialog.className).toBe("com.zumbra.desktop");
      expect(dialog.name).toMatch(/^(Imprimir|Print)$/);
      // The page stays alive while the dialog is open, titled with the file name it offers.
      expect(await session.execute<string>("return document.title;")).toMatch(
        /^Relatorio .+ \d{4}-\d{2}-\d{2} Todos$/,
      );
      await keepScreenshot(session, "desktop-print-dialog.png", "report under the print dialog");

      await pointer.xdotool("windowfocus", "--sync", String(dialog.id));
      await pointer.xdotool("key", "Escape");
      await waitForWindow(
        harness.env,
        (windows) => (printDialogOver(main)(windows) ? undefined : main),
        "the print dialog closed",
      );

      // Back on the report, which heard the end of printing and still answers.
      await session.waitFor(
        `return document.title === ${JSON.stringify(pageTitle)};`,
        "the page's own title back",
      );
      await session.waitFor(reportShown, "the report still open");
      await press(session, `${REPORT} button`, "Fechar");
      await session.waitFor(`return !(() => { ${reportShown} })();`, "the report put away");
      await session.waitFor(bodyHas("Nenhum turno aberto"), "the pre-open screen", 30_000);
    } finally {
      await session.end();
    }
  });
});
