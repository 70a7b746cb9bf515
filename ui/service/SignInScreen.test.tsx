import { act, fireEvent, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import { deferred, jsonResponse, stubFetch, type SeenRequest } from "../test/http";
import { renderScreenAt } from "../test/router";
import { countdownStarted } from "../test/timers";
import { SignInScreen } from "./SignInScreen";

const owner = { accessToken: "acc", refreshToken: "ref", storeId: "1", role: "OWNER" };

function renderSignIn(path = "/login", state?: unknown) {
  return renderScreenAt(path, "/login", <SignInScreen />, state);
}

async function fillAndSubmit(email = "dono@demo.zumbra.app", password = "segredo-1") {
  const user = userEvent.setup();
  await user.type(screen.getByLabelText("E-mail"), email);
  await user.type(screen.getByLabelText("Senha"), password);
  await user.click(screen.getByRole("button", { name: "Entrar" }));
}

/** How long the service takes to answer in the lockout cases. */
const ANSWER_DELAY_MS = 4_300;

const pathsOf = (requests: SeenRequest[]) => requests.map((request) => request.path);

describe("SignInScreen", () => {
  afterEach(() => {
    vi.useRealTimers();
  });

  it("signs in, sends the e-mail as typed and keeps the session in the window's storage", async () => {
    const network = stubFetch(() => jsonResponse(200, owner));
    renderSignIn();
    expect(screen.queryByLabelText("Permanecer conectado")).not.toBeInTheDocument();
    await fillAndSubmit("Dono@Demo.Zumbra.app", "zumbra-dono-demo");

    expect(await screen.findByText("Painel aberto")).toBeInTheDocument();
    expect(screen.getByTestId("location")).toHaveTextContent("/dashboard");
    expect(network.requests[0]).toMatchObject({
      url: "http://127.0.0.1:8787/auth/login",
      method: "POST",
      body: { email: "Dono@Demo.Zumbra.app", password: "zumbra-dono-demo" },
    });
    expect(network.requests[0]?.headers.authorization).toBeUndefined();
    expect(window.sessionStorage.getItem("refreshToken")).toBe("ref");
    expect(window.sessionStorage.getItem("token")).toBe("acc");
    expect(window.localStorage.length).toBe(0);
  });

  it.each([
    {
      name: "a 401 without a message",
      answer: () => jsonResponse(401),
      text: "E-mail ou senha incorretos.",
    },
    {
      name: "a 401 with the service's message",
      answer: () => jsonResponse(401, { message: "Conta desativada.", code: "DISABLED" }),
      text: "Conta desativada.",
    },
    {
      name: "another failure",
      answer: () => jsonResponse(502, { message: "Bad gateway" }),
      text: "Não foi possível entrar. Tente novamente.",
    },
    {
      name: "no answer",
      answer: () => Promise.reject(new TypeError("Failed to fetch")),
      text: "Sem conexão com o servidor. Verifique a conexão com a internet.",
    },
  ])("shows the error line for $name and stores nothing", async ({ answer, text }) => {
    stubFetch(answer);
    renderSignIn();
    await fillAndSubmit();
    expect(await screen.findByRole("alert")).toHaveTextContent(text);
    expect(screen.getByRole("button", { name: "Entrar" })).toBeEnabled();
    expect(window.sessionStorage.length).toBe(0);
  });

  it("shows the busy label while the request runs", async () => {
    const answer = deferred<Response>();
    stubFetch(() => answer.promise);
    renderSignIn();
    await fillAndSubmit();
    const busy = screen.getByRole("button", { name: "Entrando…" });
    expect(busy).toBeDisabled();
    expect(busy).toHaveAttribute("aria-busy", "true");
    answer.resolve(jsonResponse(401));
    expect(await screen.findByRole("button", { name: "Entrar" })).toBeEnabled();
  });

  it("refuses a courier, revokes the returned refresh token and stores nothing", async () => {
    const network = stubFetch((request) =>
      request.path === "/auth/login"
        ? jsonResponse(200, { ...owner, refreshToken: "moto-ref", role: "MOTOBOY" })
        : new Response(null, { status: 204 }),
    );
    renderSignIn();
    await fillAndSubmit("motoboy1@demo.zumbra.app");

    expect(await screen.findByRole("alert")).toHaveTextContent(
      "Conta de motoboy. Entre pelo app do motoboy.",
    );
    await waitFor(() => {
      expect(pathsOf(network.requests)).toEqual(["/auth/login", "/auth/logout"]);
    });
    expect(network.requests[1]?.body).toEqual({ refreshToken: "moto-ref" });
    expect(window.sessionStorage.length + window.localStorage.length).toBe(0);
    expect(screen.getByTestId("location")).toHaveTextContent("/login");
  });

  it("shows the expired-session text until the next submission", async () => {
    stubFetch(() => jsonResponse(500));
    renderSignIn("/login?sessao=expirada");
    expect(screen.getByRole("alert")).toHaveTextContent("Sessão expirada. Entre novamente.");
    await fillAndSubmit();
    expect(await screen.findByRole("alert")).toHaveTextContent(
      "Não foi possível entrar. Tente novamente.",
    );
    expect(screen.queryByText("Sessão expirada. Entre novamente.")).not.toBeInTheDocument();
  });

  it("fills in the e-mail handed over by the password reset screen", () => {
    renderSignIn("/login", { email: "caixa@demo.zumbra.app" });
    expect(screen.getByLabelText("E-mail")).toHaveValue("caixa@demo.zumbra.app");
  });

  it("sends a signed-in user to the dashboard", () => {
    window.sessionStorage.setItem("refreshToken", "r");
    window.sessionStorage.setItem("role", "CASHIER");
    renderSignIn();
    expect(screen.getByText("Painel aberto")).toBeInTheDocument();
  });

  it("clears a stored courier session when it opens, on the service too", async () => {
    const network = stubFetch(() => new Response(null, { status: 204 }));
    window.sessionStorage.setItem("refreshToken", "moto-ref");
    window.sessionStorage.setItem("role", "MOTOBOY");
    renderSignIn();
    await waitFor(() => {
      expect(network.requests[0]).toMatchObject({
        path: "/auth/logout",
        body: { refreshToken: "moto-ref" },
      });
    });
    expect(window.sessionStorage.length).toBe(0);
    expect(screen.getByRole("button", { name: "Entrar" })).toBeInTheDocument();
  });

  it("opens the privacy policy in a new tab in browser mode", () => {
    renderSignIn();
    const link = screen.getByRole("link", { name: "Política de privacidade" });
    expect(link).toHaveAttribute("href", "https://zumbra.app/privacidade");
    expect(link).toHaveAttribute("target", "_blank");
    expect(link).toHaveAttribute("rel", "noopener noreferrer");
  });

  describe("lockout", () => {
    it.each<{
      headers: Record<string, string>;
      shown: string;
      afterOneSecond: string;
      total: number;
    }>([
      { headers: { "Retry-After": "120" }, shown: "2:00", afterOneSecond: "1:59", total: 120 },
      {
        headers: { "Retry-After-loginAccount": "30", "Retry-After": "120" },
        shown: "0:30",
        afterOneSecond: "0:29",
        total: 30,
      },
      { headers: { "Retry-After": "3600" }, shown: "10:00", afterOneSecond: "9:59", total: 600 },
      { headers: {}, shown: "1:00", afterOneSecond: "0:59", total: 60 },
    ])("locks the form for $shown after a 429 with $headers", async (row) => {
      vi.useFakeTimers({ toFake: ["setInterval", "clearInterval", "Date"] });
      const answer = deferred<Response>();
      const network = stubFetch(() => answer.promise);
      renderSignIn();
      fireEvent.change(screen.getByLabelText("E-mail"), {
        target: { value: "dono@demo.zumbra.app" },
      });
      fireEvent.change(screen.getByLabelText("Senha"), { target: { value: "errada" } });
      fireEvent.click(screen.getByRole("button", { name: "Entrar" }));

      // A slow answer: the lock counts from when it arrives, not from the click.
      act(() => {
        vi.advanceTimersByTime(ANSWER_DELAY_MS);
      });
      answer.resolve(jsonResponse(429, { message: "Muitas tentativas." }, row.headers));

      const box = await screen.findByRole("status");
      expect(box).toHaveTextContent("Muitas tentativas de entrada.");
      expect(box).toHaveTextContent(`Tente novamente em ${row.shown}`);
      expect(screen.queryByRole("button", { name: "Entrar" })).not.toBeInTheDocument();
      expect(screen.queryByRole("alert")).not.toBeInTheDocument();
      await countdownStarted();

      act(() => {
        vi.advanceTimersByTime(999);
      });
      expect(box).toHaveTextContent(`Tente novamente em ${row.shown}`);
      act(() => {
        vi.advanceTimersByTime(1);
      });
      expect(box).toHaveTextContent(`Tente novamente em ${row.afterOneSecond}`);

      // Enter in a field does nothing while locked.
      fireEvent.submit(screen.getByLabelText("Senha").closest("form") as HTMLFormElement);
      expect(network).toHaveBeenCalledTimes(1);

      act(() => {
        vi.advanceTimersByTime((row.total - 1) * 1_000 - 1);
      });
      expect(box).toHaveTextContent("Tente novamente em 0:01");
      act(() => {
        vi.advanceTimersByTime(1);
      });
      expect(screen.queryByRole("status")).not.toBeInTheDocument();
      expect(screen.getByRole("button", { name: "Entrar" })).toBeEnabled();
    });
  });
});
