import { fireEvent, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { describe, expect, it, vi } from "vitest";
import { jsonResponse, stubFetch } from "../test/http";
import { renderScreenAt } from "../test/router";
import { SignInScreen } from "./SignInScreen";

const bridge = vi.hoisted(() => ({
  label: "main",
  invoke: vi.fn<(command: string, args?: object) => Promise<unknown>>(() => Promise.resolve(null)),
}));

vi.mock("../frame/mode", async (importOriginal) => ({
  ...(await importOriginal<typeof import("../frame/mode")>()),
  frameMode: () => "shell",
  isShellMode: () => true,
  shellBridge: () => bridge,
}));

const owner = { accessToken: "acc", refreshToken: "ref", storeId: "1", role: "OWNER" };

async function signIn(stayConnected: boolean) {
  stubFetch(() => jsonResponse(200, owner));
  renderScreenAt("/login", "/login", <SignInScreen />);
  const user = userEvent.setup();
  const remember = screen.getByRole("checkbox", { name: "Permanecer conectado" });
  expect(remember).toBeChecked();
  if (!stayConnected) await user.click(remember);
  await user.type(screen.getByLabelText("E-mail"), "dono@demo.zumbra.app");
  await user.type(screen.getByLabelText("Senha"), "zumbra-dono-demo");
  await user.click(screen.getByRole("button", { name: "Entrar" }));
  await screen.findByText("Painel aberto");
}

describe("SignInScreen in shell mode", () => {
  it.each([
    { stayConnected: true, kept: window.localStorage, other: window.sessionStorage },
    { stayConnected: false, kept: window.sessionStorage, other: window.localStorage },
  ])("stores the session by the stay-connected choice ($stayConnected)", async (row) => {
    await signIn(row.stayConnected);
    expect(row.kept.getItem("refreshToken")).toBe("ref");
    expect(row.other.length).toBe(0);
  });

  it("opens the privacy policy through the shell", () => {
    renderScreenAt("/login", "/login", <SignInScreen />);
    const link = screen.getByRole("link", { name: "Política de privacidade" });
    const notCancelled = fireEvent.click(link);
    expect(notCancelled).toBe(false);
    expect(bridge.invoke).toHaveBeenCalledWith("openUrl", {
      url: "https://zumbra.app/privacidade",
    });
  });
});
