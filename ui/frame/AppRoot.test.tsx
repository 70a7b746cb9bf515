import { render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { AppRoot } from "./AppRoot";
import type { ShellBridge } from "./mode";

const shell = vi.hoisted(() => ({ bridge: null as ShellBridge | null }));

vi.mock("./mode", async (importOriginal) => ({
  ...(await importOriginal<typeof import("./mode")>()),
  frameMode: () => (shell.bridge ? "shell" : "browser"),
  isShellMode: () => shell.bridge !== null,
  shellBridge: () => shell.bridge,
}));

afterEach(() => {
  shell.bridge = null;
  window.history.replaceState(null, "", "/");
});

describe("AppRoot", () => {
  it("in the window opens the sign-in screen under the title bar once the check found nothing", async () => {
    const invoke = vi.fn((command: string) =>
      Promise.resolve(command === "appVersion" ? "0.2.45" : null),
    );
    shell.bridge = { label: "main", invoke };
    render(<AppRoot />);
    expect(screen.getByText("Abrindo o Zumbra…")).toBeInTheDocument();
    expect(await screen.findByRole("button", { name: "Entrar" })).toBeInTheDocument();
    expect(screen.getByText("Versão 0.2.45")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Fechar" })).toBeInTheDocument();
    expect(invoke).toHaveBeenCalledWith("checkUpdate", { timeoutMs: 5_000 });
  });

  it("in a browser shows the sign-in screen at once, without window chrome", () => {
    render(<AppRoot />);
    expect(screen.getByRole("button", { name: "Entrar" })).toBeInTheDocument();
    expect(screen.queryByText(/^Versão/)).toBeNull();
    expect(screen.queryByRole("banner")).toBeNull();
  });
});
