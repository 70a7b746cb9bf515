import { render, screen, waitFor } from "@testing-library/react";
import { MemoryRouter, useLocation, useNavigationType } from "react-router-dom";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { jsonResponse, stubFetch } from "../test/http";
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

describe("route table", () => {
  beforeEach(() => {
    stubFetch((request) => {
      if (request.path === "/store/me") return jsonResponse(200, { name: "Loja Demo" });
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
  ])("shows $path to a signed-in user", ({ path, title }) => {
    storeSession("CASHIER");
    const probe = openAt(path);
    expect(probe).toHaveTextContent(path);
    expect(screen.getByRole("heading", { name: title })).toBeInTheDocument();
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
