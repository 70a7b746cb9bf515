import { render, screen, waitFor } from "@testing-library/react";
import { MemoryRouter, useLocation, useNavigationType } from "react-router-dom";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { jsonResponse, stubFetch } from "../test/http";
import { TERMS_VERSION } from "../terms/dataUseTerms";
import { AppRoutes } from "./AppRoutes";
import { ConfirmProvider } from "./confirm/ConfirmProvider";

// The dashboard's live channel is not under test here.
vi.mock("../service/realtime", () => ({
  getRealtimeChannel: () => null,
  closeRealtimeChannel: vi.fn(),
}));

function Probe() {
  const location = useLocation();
  const navigationType = useNavigationType();
  return (
    <div data-testid="probe" data-navigation={navigationType}>
      {location.pathname}
    </div>
  );
}

function openAt(path: string) {
  render(
    <ConfirmProvider>
      <MemoryRouter initialEntries={[path]}>
        <AppRoutes />
        <Probe />
      </MemoryRouter>
    </ConfirmProvider>,
  );
  return screen.getByTestId("probe");
}

function storeSession(role: string) {
  window.sessionStorage.setItem("token", "t");
  window.sessionStorage.setItem("refreshToken", "r");
  window.sessionStorage.setItem("role", role);
}

const ACCEPTED_TERMS = {
  version: TERMS_VERSION,
  acceptedVersion: TERMS_VERSION,
  acceptedAt: "2026-10-28T12:00:00Z",
  acceptedByName: "Dona Ana",
};

describe("route table", () => {
  beforeEach(() => {
    stubFetch((request) => {
      if (request.path === "/store/me") return jsonResponse(200, { name: "Loja Demo" });
      // The owner's store has accepted the terms this panel carries.
      if (request.path === "/store/terms") return jsonResponse(200, ACCEPTED_TERMS);
      // No shift open: the dashboard shows its pre-open screen with the store's name.
      if (request.path === "/shift/current") return jsonResponse(404, { message: "Nenhum turno." });
      return jsonResponse(204);
    });
  });

  it.each(["/", "/pedidos", "/dashboard", "/configuracoes", "/pedidos-ifood", "/relatorios"])(
    "sends a signed-out visit of %s to /login, replacing the entry",
    (path) => {
      const probe = openAt(path);
      expect(probe).toHaveTextContent(/^\/login$/);
      expect(probe).toHaveAttribute("data-navigation", "REPLACE");
      expect(screen.getByRole("button", { name: "Entrar" })).toBeInTheDocument();
    },
  );

  it.each(["/", "/qualquer-coisa", "/login", "/esqueci-senha"])(
    "sends a signed-in visit of %s to /dashboard, replacing the entry",
    async (path) => {
      storeSession("OWNER");
      const probe = openAt(path);
      expect(probe).toHaveTextContent(/^\/dashboard$/);
      expect(probe).toHaveAttribute("data-navigation", "REPLACE");
      expect(await screen.findByText("Loja Demo")).toBeInTheDocument();
    },
  );

  it.each([
    { path: "/configuracoes", title: "Configurações" },
    { path: "/pedidos-ifood", title: "Pedidos iFood" },
    { path: "/lojas-ifood", title: "Lojas do iFood" },
    { path: "/relatorios", title: "Relatórios" },
  ])("shows $path to a signed-in cashier, who never meets the terms", async ({ path, title }) => {
    storeSession("CASHIER");
    const probe = openAt(path);
    expect(probe).toHaveTextContent(path);
    // Some pages read their data first and show their heading once it is there.
    expect(await screen.findByRole("heading", { name: title })).toBeInTheDocument();
    expect(screen.queryByRole("region", { name: "Termo de uso de dados do Zumbra" })).toBeNull();
  });

  it("stops an owner whose store has not accepted the terms before any signed-in screen", async () => {
    const gated = stubFetch((request) => {
      if (request.path === "/store/me") return jsonResponse(200, { name: "Loja Demo" });
      if (request.path === "/store/terms") {
        return jsonResponse(200, { ...ACCEPTED_TERMS, acceptedVersion: null });
      }
      return jsonResponse(204);
    });
    storeSession("OWNER");
    const probe = openAt("/configuracoes");
    expect(probe).toHaveTextContent(/^\/configuracoes$/);
    expect(
      await screen.findByRole("region", { name: "Termo de uso de dados do Zumbra" }),
    ).toBeInTheDocument();
    expect(screen.queryByRole("heading", { name: "Configurações" })).toBeNull();
    expect(gated.requests.map((request) => request.path).sort()).toEqual([
      "/store/me",
      "/store/terms",
    ]);
  });

  it("treats a stored courier session as signed out", async () => {
    storeSession("MOTOBOY");
    const probe = openAt("/dashboard");
    expect(probe).toHaveTextContent(/^\/login$/);
    await waitFor(() => {
      expect(window.sessionStorage.getItem("refreshToken")).toBeNull();
    });
  });

  it("offers the way back from the password reset screen when reset is unavailable", async () => {
    stubFetch(() => Promise.resolve(jsonResponse(200, { available: false })));
    openAt("/esqueci-senha");
    expect(
      await screen.findByText("Recuperação de senha indisponível no momento."),
    ).toBeInTheDocument();
    expect(screen.getByRole("link", { name: "Voltar" })).toHaveAttribute("href", "/login");
  });
});
