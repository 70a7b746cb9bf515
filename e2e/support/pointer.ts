import { execFile } from "node:child_process";
import { promisify } from "node:util";

const run = promisify(execFile);
const pause = (ms: number) => new Promise((r) => setTimeout(r, ms));
// Longer than GTK's double-click time (400 ms by default).
const DOUBLE_CLICK_MS = 700;

export interface ScreenPoint {
  x: number;
  y: number;
}

// The real mouse of the test display, driven through XTEST by xdotool. Unlike WebDriver's
// synthesised input, which stays inside the web view, the window manager sees these events too:
// the moves and resizes it runs follow this pointer.
export class RealPointer {
  constructor(private readonly env: NodeJS.ProcessEnv) {}

  async xdotool(...args: string[]): Promise<string> {
    const { stdout } = await run("xdotool", args, { env: this.env });
    return stdout.trim();
  }

  async moveTo(point: ScreenPoint): Promise<void> {
    await this.xdotool("mousemove", "--sync", String(point.x), String(point.y));
  }

  // Presses at the same spot of a window within the double-click time count as one series (a
  // double press right after another is a triple and a fourth press): let that time pass.
  async waitOutDoubleClick(): Promise<void> {
    await pause(DOUBLE_CLICK_MS);
  }

  async click(point: ScreenPoint, count = 1): Promise<void> {
    await this.moveTo(point);
    await this.xdotool("click", "--repeat", String(count), "--delay", "80", "1");
  }

  async press(point: ScreenPoint): Promise<void> {
    await this.moveTo(point);
    await this.xdotool("mousedown", "1");
  }

  // Moves to `to` in steps, as a hand does, then releases the button.
  async glideAndRelease(from: ScreenPoint, to: ScreenPoint, steps = 12): Promise<void> {
    for (let i = 1; i <= steps; i += 1) {
      await this.xdotool(
        "mousemove",
        "--sync",
        String(Math.round(from.x + ((to.x - from.x) * i) / steps)),
        String(Math.round(from.y + ((to.y - from.y) * i) / steps)),
      );
    }
    await this.xdotool("mouseup", "1");
  }

  // Brings a window back from the taskbar the way a user's click on it would: through the window
  // manager.
  async activateWindowOf(className: string): Promise<void> {
    const ids = (await this.xdotool("search", "--classname", className)).split("\n");
    for (const id of ids) {
      await this.xdotool("windowactivate", id).catch(() => undefined);
    }
  }
}
