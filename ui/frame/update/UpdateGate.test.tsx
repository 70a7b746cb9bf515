import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { deferred, type Deferred } from "../../test/http";
import { ConfirmProvider } from "../confirm/ConfirmProvider";
import type { ShellBridge } from "../mode";
import { UpdateGate } from "./UpdateGate";

/** The shell as the gate meets it: version, update check, install with its progress channel. */
class FakeShell implements ShellBridge {
  label = "main";
  calls: { command: string; args?: object }[] = [];
  checks: Deferred<unknown>[] = [];
  installs: { done: Deferred<unknown>; send: (message: unknown) => void }[] = [];
  private channels = new Map<number, (message: unknown) => void>();
  private failures = new Map<number, string>();

  invoke = (command: string, args?: object): Promise<unknown> => {
    this.calls.push({ command, args });
    switch (command) {
      case "appVersion":
        return Promise.resolve("0.2.45");
      case "checkUpdate": {
        const answer = deferred<unknown>();
        this.checks.push(answer);
        return answer.promise;
      }
      case "downloadAndInstall": {
        const { channel } = args as { channel: number };
        const done = deferred<unknown>();
        const send = this.channels.get(channel) ?? (() => undefined);
        this.installs.push({ done, send });
        const index = this.installs.length - 1;
        return done.promise.then((value) => {
          const failure = this.failures.get(index);
          // eslint-disable-next-line @typescript-eslint/prefer-promise-reject-errors -- the real bridge rejects with the shell's plain text.
          if (failure !== undefined) return Promise.reject(failure);
          return value;
        });
      }
      default:
        return Promise.resolve(null);
    }
  };

  listen = () => Promise.resolve(() => Promise.resolve());

  channel = (onMessage: (message: unknown) => void): number => {
    const id = this.channels.size + 1;
    this.channels.set(id, onMessage);
    return id;
  };

  /** Ends install number `index` with the shell's error text. */
  failInstall(index: number, text: string) {
    this.failures.set(index, text);
    this.installs[index]?.done.resolve(null);
  }

  commands(name: string) {
    return this.calls.filter((call) => call.command === name);
  }
}

const shell = vi.hoisted(() => ({ bridge: null as ShellBridge | null }));

vi.mock("../mode", async (importOriginal) => ({
  ...(await importOriginal<typeof import("../mode")>()),
  frameMode: () => (shell.bridge ? "shell" : "browser"),
  isShellMode: () => shell.bridge !== null,
  shellBridge: () => shell.bridge,
}));

const SIGNATURE_FAILURE =
  "The signature verification failed: the file does not match its signature.";
const SIGNATURE_SENTENCE =
  "O instalador baixado foi recusado na verificação de segurança e não foi instalado. Avise o suporte.";
const at1407 = () => new Date(2026, 11, 15, 14, 7);
const descriptor = (handle: number, version = "0.2.46") => ({
  handle,
  currentVersion: "0.2.45",
  version,
  date: null,
  notes: "",
  rawJson: {},
});

let fake: FakeShell;
const log = vi.fn();

beforeEach(() => {
  vi.useFakeTimers();
  fake = new FakeShell();
  shell.bridge = fake;
  log.mockClear();
});

afterEach(() => {
  vi.useRealTimers();
  shell.bridge = null;
});

async function settle(ms = 0) {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });
}

function renderGate() {
  render(
    <ConfirmProvider>
      <UpdateGate now={at1407} log={log}>
        <p>Tela de entrada</p>
      </UpdateGate>
    </ConfirmProvider>,
  );
}

function versionTooltip(): string | null {
  fireEvent.pointerEnter(screen.getByText("Versão 0.2.45").parentElement ?? document.body);
  const tip = document.querySelector(".tooltip");
  const text = tip?.textContent ?? null;
  fireEvent.pointerLeave(screen.getByText("Versão 0.2.45").parentElement ?? document.body);
  return text;
}

/** Starts the gate with no update found and lets the periodic check come due. */
async function runningWithPeriodicCheck() {
  renderGate();
  await settle();
  fake.checks[0]?.resolve(null);
  await settle();
  await settle(1_800_000);
  expect(fake.checks).toHaveLength(2);
}

describe("UpdateGate at start", () => {
  it("shows the screens at once when the server has nothing newer", async () => {
    renderGate();
    expect(screen.getByRole("status")).toHaveTextContent("Abrindo o Zumbra…");
    expect(screen.queryByText("Tela de entrada")).toBeNull();
    await settle();
    expect(fake.commands("checkUpdate")).toEqual([
      { command: "checkUpdate", args: { timeoutMs: 5_000 } },
    ]);
    fake.checks[0]?.resolve(null);
    await settle();
    expect(screen.getByText("Tela de entrada")).toBeInTheDocument();
    expect(screen.queryByRole("status")).toBeNull();
    expect(versionTooltip()).toBe("Versão mais recente instalada. Última verificação às 14:07.");
  });

  it("lets the screens through after 6 s without an answer, releasing a late update", async () => {
    renderGate();
    await settle(5_999);
    expect(screen.queryByText("Tela de entrada")).toBeNull();
    await settle(1);
    expect(screen.getByText("Tela de entrada")).toBeInTheDocument();
    expect(versionTooltip()).toBe(
      "Não foi possível verificar atualizações às 14:07. Sem resposta do servidor de atualização. Verifique a conexão com a internet.",
    );
    expect(log).toHaveBeenCalledWith("consulta", "sem resposta no prazo");
    fake.checks[0]?.resolve(descriptor(3));
    await settle();
    expect(fake.commands("releaseUpdate")).toEqual([
      { command: "releaseUpdate", args: { handle: 3 } },
    ]);
    expect(screen.queryByRole("button", { name: "Atualizar agora" })).toBeNull();
  });

  it("lets the screens through at once when the shell refuses the check", async () => {
    renderGate();
    await settle();
    fake.checks[0]?.resolve(Promise.reject(new Error("A operação não é permitida nesta janela.")));
    await settle();
    expect(screen.getByText("Tela de entrada")).toBeInTheDocument();
    expect(versionTooltip()).toBe(
      "Não foi possível verificar atualizações às 14:07. Não foi possível baixar ou instalar a nova versão.",
    );
  });

  it("installs a found version without asking, then continues in this one if that fails", async () => {
    renderGate();
    await settle();
    fake.checks[0]?.resolve(descriptor(5));
    await settle();
    expect(screen.getByRole("status")).toHaveTextContent("Atualizando o Zumbra…");
    expect(screen.queryByText("Tela de entrada")).toBeNull();
    expect(fake.commands("downloadAndInstall")[0]?.args).toMatchObject({
      handle: 5,
      timeoutMs: 300_000,
    });
    act(() => {
      fake.installs[0]?.send({ event: "Started", data: { contentLength: 1000 } });
      fake.installs[0]?.send({ event: "Progress", data: { chunkLength: 250 } });
    });
    expect(screen.getByRole("progressbar")).toHaveAttribute("aria-valuenow", "25");
    fake.failInstall(0, SIGNATURE_FAILURE);
    await settle();
    expect(screen.getByText("Tela de entrada")).toBeInTheDocument();
    expect(screen.queryByRole("status")).toBeNull();
    expect(fake.commands("releaseUpdate")).toEqual([
      { command: "releaseUpdate", args: { handle: 5 } },
    ]);
    expect(log).toHaveBeenCalledWith("instalação na abertura", SIGNATURE_FAILURE);
    expect(versionTooltip()).toBe(
      `Não foi possível instalar a nova versão encontrada às 14:07. ${SIGNATURE_SENTENCE}`,
    );
  });

  it("restarts the program when the installation returns", async () => {
    renderGate();
    await settle();
    fake.checks[0]?.resolve(descriptor(5));
    await settle();
    fake.installs[0]?.done.resolve(null);
    await settle();
    expect(fake.commands("restartApp")).toHaveLength(1);
  });
});

describe("UpdateGate while running", () => {
  it("offers a version found later and installs it only once the user confirms", async () => {
    await runningWithPeriodicCheck();
    fake.checks[1]?.resolve(descriptor(8, "0.2.47"));
    await settle();
    const button = screen.getByRole("button", { name: "Atualizar agora" });
    expect(versionTooltip()).toBe(
      "Nova versão disponível em “Atualizar agora”. Última verificação às 14:07.",
    );

    fireEvent.click(button);
    await settle();
    expect(screen.getByRole("alertdialog", { name: "Atualizar agora?" })).toHaveTextContent(
      "O Zumbra será reiniciado para concluir a atualização (menos de 1 minuto). Conclua as ações em andamento antes de continuar.",
    );
    fireEvent.click(screen.getByRole("button", { name: "Atualizar depois" }));
    await settle();
    expect(fake.commands("downloadAndInstall")).toHaveLength(0);

    fireEvent.click(screen.getByRole("button", { name: "Atualizar agora" }));
    await settle();
    const dialog = screen.getByRole("alertdialog");
    fireEvent.click(dialog.querySelector(".button--primary") ?? dialog);
    await settle();
    expect(screen.getByRole("status")).toHaveTextContent(
      "Atualizando o Zumbra…Não feche o Zumbra. Ele será reiniciado automaticamente na nova versão.",
    );
    // The screens stay under the overlay.
    expect(screen.getByText("Tela de entrada")).toBeInTheDocument();
    act(() => {
      fake.installs[0]?.send({ event: "Started", data: { contentLength: null } });
      fake.installs[0]?.send({ event: "Progress", data: { chunkLength: 4096 } });
    });
    expect(screen.getByRole("progressbar")).not.toHaveAttribute("aria-valuenow");

    fake.failInstall(0, SIGNATURE_FAILURE);
    await settle();
    expect(screen.getByRole("status")).toHaveTextContent(
      `Atualização não concluída${SIGNATURE_SENTENCE} O Zumbra continua funcionando. A atualização será tentada novamente na próxima abertura.`,
    );
    expect(log).toHaveBeenCalledWith("instalação pelo botão", SIGNATURE_FAILURE);
    expect(fake.commands("releaseUpdate")).toEqual([
      { command: "releaseUpdate", args: { handle: 8 } },
    ]);

    fireEvent.click(screen.getByRole("button", { name: "Voltar ao painel" }));
    expect(screen.queryByRole("status")).toBeNull();
    expect(screen.queryByRole("button", { name: "Atualizar agora" })).toBeNull();
    expect(screen.getByText("Tela de entrada")).toBeInTheDocument();
  });

  it("replaces the offer with the version found by the next check, releasing the old handle", async () => {
    await runningWithPeriodicCheck();
    fake.checks[1]?.resolve(descriptor(8, "0.2.47"));
    await settle(1_800_000);
    fake.checks[2]?.resolve(descriptor(9, "0.2.48"));
    await settle();
    expect(fake.commands("releaseUpdate")).toEqual([
      { command: "releaseUpdate", args: { handle: 8 } },
    ]);
    fireEvent.pointerEnter(screen.getByRole("button", { name: "Atualizar agora" }));
    expect(document.querySelector(".tooltip")).toHaveTextContent(
      "Nova versão disponível (0.2.48). O Zumbra será reiniciado para concluir a atualização.",
    );
  });

  it("neither checks nor starts a second install while an update is being installed", async () => {
    await runningWithPeriodicCheck();
    fake.checks[1]?.resolve(descriptor(8));
    await settle();
    fireEvent.click(screen.getByRole("button", { name: "Atualizar agora" }));
    await settle();
    const dialog = screen.getByRole("alertdialog");
    fireEvent.click(dialog.querySelector(".button--primary") ?? dialog);
    await settle();
    expect(screen.getByRole("status")).toHaveTextContent("Atualizando o Zumbra…");
    fireEvent.click(screen.getByRole("button", { name: "Atualizar agora" }));
    await settle(2 * 1_800_000);
    expect(screen.queryByRole("alertdialog")).toBeNull();
    expect(fake.checks).toHaveLength(2);
    expect(fake.commands("downloadAndInstall")).toHaveLength(1);
  });
});

describe("UpdateGate in browser mode", () => {
  it("shows the screens at once, with no check and no window chrome", async () => {
    shell.bridge = null;
    renderGate();
    expect(screen.getByText("Tela de entrada")).toBeInTheDocument();
    await settle(2 * 1_800_000);
    expect(fake.calls).toEqual([]);
    expect(screen.queryByRole("banner")).toBeNull();
    expect(screen.queryByRole("status")).toBeNull();
  });
});
