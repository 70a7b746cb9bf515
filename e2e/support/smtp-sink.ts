import { spawn, type ChildProcess } from "node:child_process";
import { readdirSync, readFileSync, statSync } from "node:fs";
import { createConnection } from "node:net";
import { join } from "node:path";
import { unusedLoopbackPort } from "./loopback-port";

// A real SMTP server (Debian's aiosmtpd) keeping every accepted message in a Maildir.
export interface SmtpSink {
  url: string;
  stop(): Promise<void>;
}

async function accepts(port: number): Promise<boolean> {
  return new Promise((resolve) => {
    const socket = createConnection({ host: "127.0.0.1", port });
    socket.once("connect", () => {
      socket.destroy();
      resolve(true);
    });
    socket.once("error", () => resolve(false));
  });
}

export async function startSmtpSink(maildir: string): Promise<SmtpSink> {
  const port = await unusedLoopbackPort();
  const child: ChildProcess = spawn(
    "/usr/bin/python3",
    ["-m", "aiosmtpd", "-n", "-l", `127.0.0.1:${port}`, "-c", "aiosmtpd.handlers.Mailbox", maildir],
    { stdio: "ignore" },
  );
  const deadline = Date.now() + 10_000;
  while (!(await accepts(port))) {
    if (Date.now() > deadline || child.exitCode !== null) {
      child.kill("SIGKILL");
      throw new Error("the SMTP sink did not start (is python3-aiosmtpd installed?)");
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  return {
    url: `smtp://127.0.0.1:${port}`,
    stop: () =>
      new Promise<void>((resolve) => {
        if (child.exitCode !== null) return resolve();
        child.once("exit", () => resolve());
        child.kill("SIGTERM");
      }),
  };
}

/** The messages received so far, oldest first. */
export function sinkMessages(maildir: string): string[] {
  const files = ["new", "cur"].flatMap((folder) => {
    try {
      return readdirSync(join(maildir, folder)).map((name) => join(maildir, folder, name));
    } catch {
      return [];
    }
  });
  return files
    .sort((a, b) => statSync(a).mtimeMs - statSync(b).mtimeMs)
    .map((file) => readFileSync(file, "utf8"));
}

/** The "123 456" code of the latest message sent to `recipient`. */
export function latestCodeFor(maildir: string, recipient: string): string | null {
  const mine = sinkMessages(maildir).filter((text) => text.includes(`<${recipient}>`));
  const last = mine[mine.length - 1];
  return last?.match(/\d{3} \d{3}/)?.[0] ?? null;
}
