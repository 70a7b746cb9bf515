import { render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { MemoryRouter } from "react-router-dom";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { loadDocumentAt } from "../frame/documentNavigation";
import { jsonResponse, stubFetch, tokenWithClaims, type FetchHandler } from "../test/http";
import { DashboardPage } from "./DashboardPage";

vi.mock("../frame/documentNavigation", () => ({
  loadDocumentAt: vi.fn(),
  reloadDocument: vi.fn(),
}));

const users = [
  { id: 11, name: "Caixa Demo", email: "caixa@demo.zumbra.app", role: "CASHIER" },
  { id: 12, name: "Dono Demo", email: "dono@demo.zumbra.app", role: "OWNER" },
];

function renderDashboard(handler: FetchHandler) {
  const network = stubFetch(handler);
  render(
    <MemoryRouter>
      <DashboardPage />
    </MemoryRouter>,
  );
  return network;
}

describe("DashboardPage", () => {
  beforeEach(() => {
    window.sessionStorage.setItem("token", tokenWithClaims({ sub: "12", role: "OWNER" }));
    window.sessionStorage.setItem("refreshToken", "refresh-1");
    window.sessionStorage.setItem("role", "OWNER");
  });

  it("shows the store's name and the signed-in user's name", async () => {
    renderDashboard((request) =>
      request.path === "/store/me"
        ? jsonResponse(200, { id: 1, name: "Pizzaria Taubaté" })
        : jsonResponse(200, users),
    );
    expect(await screen.findByText("Pizzaria Taubaté")).toBeInTheDocument();
    expect(screen.getByText("Dono Demo")).toBeInTheDocument();
    expect(screen.getByText(/\(Proprietário\)/)).toBeInTheDocument();
  });

  it("tolerates a failed store read", async () => {
    renderDashboard((request) =>
      request.path === "/store/me"
        ? jsonResponse(500, { message: "Falhou." })
        : jsonResponse(200, users),
    );
    expect(await screen.findByText("Dono Demo")).toBeInTheDocument();
    expect(screen.getByText("não foi possível carregar o nome da loja")).toBeInTheDocument();
  });

  it("signs out on the service and loads the sign-in page", async () => {
    const network = renderDashboard((request) =>
      request.path === "/auth/logout"
        ? new Response(null, { status: 204 })
        : jsonResponse(200, users),
    );
    await userEvent.setup().click(screen.getByRole("button", { name: "Sair" }));
    await waitFor(() => {
      expect(loadDocumentAt).toHaveBeenCalledWith("/login");
    });
    expect(network.requests.find((request) => request.path === "/auth/logout")?.body).toEqual({
      refreshToken: "refresh-1",
    });
    expect(window.sessionStorage.getItem("refreshToken")).toBeNull();
  });
});
