import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { userEvent } from "@testing-library/user-event";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { loadDocumentAt } from "../../frame/documentNavigation";
import { UpdateContext, type UpdateStatus } from "../../frame/update/updateContext";
import { deferred, jsonResponse, stubFetch, type FetchHandler } from "../../test/http";
import { TERMS_VERSION } from "../dataUseTerms";
import { acceptedTerms, newerTerms, notAcceptedTerms } from "../testing/termsAnswers";
import { TermsGate } from "./TermsGate";

vi.mock("../../frame/documentNavigation", () => ({
  loadDocumentAt: vi.fn(),
  reloadDocument: vi.fn(),
}));

const STORE = { name: "Pizzaria Central" };
const TERMS_REGION = { name: "Termo de uso de dados do Zumbra" };

function signIn(role: string) {
  window.sessionStorage.setItem("token", "t");
  window.sessionStorage.setItem("refreshToken", "refresh-1");
  window.sessionStorage.setItem("storeId", "s1");
  window.sessionStorage.setItem("role", role);
}

/** The service: the store and its terms, with answers a test may replace. */
function service(overrides: Partial<Record<string, FetchHandler>> = {}) {
  return stubFetch((request) => {
    const key = `${request.method} ${request.path}`;
    const override = overrides[key];
    if (override) return override(request);
    if (key === "GET /store/me") return jsonResponse(200, STORE);
    if (key === "GET /store/terms") return jsonResponse(200, notAcceptedTerms);
    if (key === "POST /auth/logout") return jsonResponse(204);
    return jsonResponse(404, { message: `nada em ${key}` });
  });
}

const noUpdate: UpdateStatus = {
  runningVersion: "0.2.45",
  versionDetail: null,
  availableVersion: null,
  installNow: () => Promise.resolve(),
};

function renderGate(update: UpdateStatus = noUpdate) {
  render(
    <UpdateContext value={update}>
      <TermsGate>
        <p>Painel aberto</p>
      </TermsGate>
    </UpdateContext>,
  );
}

const paths = (network: ReturnType<typeof stubFetch>) =>
  network.requests.map((request) => `${request.method} ${request.path}`);

beforeEach(() => {
  vi.mocked(loadDocumentAt).mockClear();
});

describe("TermsGate", () => {
  it("stops the owner whose store has not accepted the terms, reading them and the store together", async () => {
    signIn("OWNER");
    const network = service();
    renderGate();

    expect(screen.getByRole("status")).toHaveTextContent("Carregando…");
    expect(await screen.findByRole("region", TERMS_REGION)).toBeInTheDocument();
    expect(screen.getByText("Li e aceito este termo em nome de Pizzaria Central.")).toBeVisible();
    expect(screen.queryByText("Painel aberto")).toBeNull();
    expect(paths(network).sort()).toEqual(["GET /store/me", "GET /store/terms"]);
  });

  it("opens at once for the owner whose store accepted the terms", async () => {
    signIn("OWNER");
    service({ "GET /store/terms": () => jsonResponse(200, acceptedTerms) });
    renderGate();
    expect(await screen.findByText("Painel aberto")).toBeInTheDocument();
  });

  it.each(["CASHIER", "SUPER_ADMIN"])(
    "lets a %s through without asking the service anything",
    (role) => {
      signIn(role);
      const network = service();
      renderGate();
      expect(screen.getByText("Painel aberto")).toBeInTheDocument();
      expect(network.requests).toEqual([]);
    },
  );

  it("asks for an update when the service's terms are newer than this panel's", async () => {
    signIn("OWNER");
    service({ "GET /store/terms": () => jsonResponse(200, newerTerms) });
    renderGate();

    expect(
      await screen.findByRole("heading", { name: "Atualização necessária" }),
    ).toBeInTheDocument();
    expect(
      screen.getByText(
        "Esta versão do painel não tem o termo de uso de dados em vigor. Atualize o painel para continuar.",
      ),
    ).toBeInTheDocument();
    // No version found to install: only the way out.
    expect(screen.queryByRole("button", { name: "Atualizar agora" })).toBeNull();
    expect(screen.getByRole("button", { name: "Sair" })).toBeEnabled();
  });

  it("offers the update found by the update gate and starts it", async () => {
    signIn("OWNER");
    service({ "GET /store/terms": () => jsonResponse(200, newerTerms) });
    const installNow = vi.fn(() => Promise.resolve());
    renderGate({ ...noUpdate, availableVersion: "0.3.0", installNow });

    fireEvent.click(await screen.findByRole("button", { name: "Atualizar agora" }));
    expect(installNow).toHaveBeenCalledTimes(1);
  });

  it.each([
    {
      what: "the terms answered with an error",
      failing: "GET /store/terms",
      answer: () => jsonResponse(500, { message: "Erro interno." }),
      message: "Não foi possível carregar o termo. Tente novamente.",
    },
    {
      what: "the terms out of shape",
      failing: "GET /store/terms",
      answer: () => jsonResponse(200, { version: null }),
      message: "Não foi possível carregar o termo. Tente novamente.",
    },
    {
      what: "the store's name not read",
      failing: "GET /store/me",
      answer: () => jsonResponse(503, {}),
      message: "Não foi possível carregar o termo. Tente novamente.",
    },
    {
      what: "no answer from the service",
      failing: "GET /store/terms",
      answer: () => Promise.reject(new TypeError("Failed to fetch")),
      message: "Sem conexão com o servidor. Verifique a conexão com a internet.",
    },
  ])(
    "shows the error screen when $what, and reads again on retry",
    async ({ failing, answer, message }) => {
      signIn("OWNER");
      const healthy: Record<string, () => Response> = {
        "GET /store/me": () => jsonResponse(200, STORE),
        "GET /store/terms": () => jsonResponse(200, acceptedTerms),
      };
      let broken = true;
      const network = service({
        ...healthy,
        [failing]: () => (broken ? answer() : (healthy[failing] ?? answer)()),
      });
      renderGate();

      expect(await screen.findByRole("alert")).toHaveTextContent(message);
      expect(screen.getByRole("heading", { name: "Termo de uso de dados" })).toBeInTheDocument();
      expect(screen.queryByText("Painel aberto")).toBeNull();

      broken = false;
      const before = network.requests.length;
      fireEvent.click(screen.getByRole("button", { name: "Tentar novamente" }));
      expect(screen.getByRole("status")).toHaveTextContent("Carregando…");
      expect(await screen.findByText("Painel aberto")).toBeInTheDocument();
      expect(network.requests.length - before).toBe(2);
    },
  );

  it("leaves from the error screen: the refresh token is revoked, then /login is loaded", async () => {
    signIn("OWNER");
    const network = service({ "GET /store/terms": () => jsonResponse(500, {}) });
    renderGate();

    fireEvent.click(await screen.findByRole("button", { name: "Sair" }));
    await waitFor(() => {
      expect(loadDocumentAt).toHaveBeenCalledWith("/login");
    });
    const logout = network.requests.find((request) => request.path === "/auth/logout");
    expect(logout?.body).toEqual({ refreshToken: "refresh-1" });
    expect(window.sessionStorage.getItem("refreshToken")).toBeNull();
  });

  describe("accepting", () => {
    async function tickTheBox() {
      const box = await screen.findByRole("checkbox", {
        name: "Li e aceito este termo em nome de Pizzaria Central.",
      });
      fireEvent.click(box);
      return screen.getByRole("button", { name: "Aceitar" });
    }

    it("opens the screens once the service records the carried version", async () => {
      signIn("OWNER");
      const answer = deferred<Response>();
      const network = service({ "POST /store/terms/accept": () => answer.promise });
      renderGate();

      const accept = await tickTheBox();
      fireEvent.click(accept);
      expect(screen.getByRole("button", { name: "Aceitando…" })).toBeDisabled();
      answer.resolve(jsonResponse(200, acceptedTerms));

      expect(await screen.findByText("Painel aberto")).toBeInTheDocument();
      const posted = network.requests.filter((request) => request.method === "POST");
      expect(posted.map((request) => [request.path, request.body])).toEqual([
        ["/store/terms/accept", { version: TERMS_VERSION }],
      ]);
    });

    it.each([
      {
        how: "a double click",
        press: (button: HTMLElement) => userEvent.dblClick(button),
      },
      {
        how: "two presses before the screen draws its busy button",
        press: (button: HTMLElement) => {
          act(() => {
            button.click();
            button.click();
          });
          return Promise.resolve();
        },
      },
    ])("sends one request for $how", async ({ press }) => {
      signIn("OWNER");
      const answer = deferred<Response>();
      const network = service({ "POST /store/terms/accept": () => answer.promise });
      renderGate();

      await press(await tickTheBox());
      expect(screen.getByRole("button", { name: "Aceitando…" })).toBeDisabled();
      answer.resolve(jsonResponse(200, acceptedTerms));
      expect(await screen.findByText("Painel aberto")).toBeInTheDocument();
      expect(network.requests.filter((request) => request.method === "POST")).toHaveLength(1);
    });

    it("turns to the update screen when newer terms came in force meanwhile (409)", async () => {
      signIn("OWNER");
      let inForce: object = notAcceptedTerms;
      const network = service({
        "GET /store/terms": () => jsonResponse(200, inForce),
        "POST /store/terms/accept": () => {
          inForce = { ...notAcceptedTerms, version: newerTerms.version };
          return jsonResponse(409, {
            message: "O termo de uso de dados em vigor mudou.",
            code: "TERMS_VERSION_CHANGED",
          });
        },
      });
      renderGate();
      fireEvent.click(await tickTheBox());

      expect(
        await screen.findByRole("heading", { name: "Atualização necessária" }),
      ).toBeInTheDocument();
      expect(paths(network).filter((path) => path === "GET /store/terms")).toHaveLength(2);
    });

    it("stays on the terms with the service's sentence when a 409 still finds them in force", async () => {
      signIn("OWNER");
      service({
        "POST /store/terms/accept": () =>
          jsonResponse(409, { message: "O termo de uso de dados em vigor mudou." }),
      });
      renderGate();
      fireEvent.click(await tickTheBox());

      expect(await screen.findByRole("alert")).toHaveTextContent(
        "O termo de uso de dados em vigor mudou.",
      );
      expect(screen.getByRole("region", TERMS_REGION)).toBeInTheDocument();
      expect(screen.getByRole("button", { name: "Aceitar" })).toBeEnabled();
    });
  });
});
