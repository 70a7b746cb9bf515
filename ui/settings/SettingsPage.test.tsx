import { fireEvent, screen, waitFor, within } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { signIn } from "../dispatch/routes/testing/signIn";
import { ConfirmProvider } from "../frame/confirm/ConfirmProvider";
import { deferred, jsonResponse, stubFetch, type Answer, type SeenRequest } from "../test/http";
import { renderScreenAt } from "../test/router";
import { SettingsPage } from "./SettingsPage";

vi.mock("../service/realtime", () => import("../dispatch/testing/fakeRealtime"));

const STORE = {
  id: "s1",
  name: "Pizzaria Centro",
  deliveryRanges: [{ maxKm: "3", price: "5.00" }],
  motoboyContact: "12999999999",
  singleFeeForGroupedOrders: false,
  defaultDailyRate: 35,
  defaultDeliveryMinutes: 40,
  rememberCustomers: true,
};
const USERS = [
  { id: "u1", name: "Dona Rosa", email: "rosa@loja.com.br", role: "OWNER", active: true },
  { id: "u2", name: "Maria", email: "maria@loja.com.br", role: "CASHIER", active: true },
];
const COURIERS = [
  {
    id: "m1",
    active: true,
    phone: "12988887777",
    user: { name: "João Silva", email: "joao@loja.com.br", emailVerifiedAt: null },
  },
];
const OWNER_ONLY_NOTICE =
  "Algumas configurações só podem ser alteradas pelo proprietário. Os campos bloqueados ficam visíveis, mas exigem a conta do proprietário.";

type Routes = Record<string, (request: SeenRequest) => Answer>;

function service(overrides: Routes = {}) {
  const routes: Routes = {
    "GET /store/me": () => jsonResponse(200, STORE),
    "GET /user/store": () => jsonResponse(200, USERS),
    "GET /motoboy/store": () => jsonResponse(200, COURIERS),
    "GET /auth/email-verification": () =>
      jsonResponse(200, { available: true, verified: true, email: "rosa@loja.com.br" }),
    ...overrides,
  };
  return stubFetch((request) => {
    const answer = routes[`${request.method} ${request.path}`];
    return answer === undefined
      ? jsonResponse(404, { message: "Rota desconhecida." })
      : answer(request);
  });
}

const reads = (network: { requests: SeenRequest[] }) =>
  network.requests
    .filter((request) => ["/store/me", "/user/store", "/motoboy/store"].includes(request.path))
    .map((request) => request.path);

function openPage(role: "OWNER" | "CASHIER") {
  signIn();
  window.sessionStorage.setItem("role", role);
  return renderScreenAt(
    "/configuracoes",
    "/configuracoes",
    <ConfirmProvider>
      <SettingsPage />
    </ConfirmProvider>,
  );
}

/** The page's card titles, top to bottom. */
function cardTitles(container: HTMLElement) {
  return [...container.querySelectorAll(".card__title")].map((title) => title.textContent.trim());
}

const pageHeading = () => screen.queryByRole("heading", { level: 1, name: "Configurações" });

describe("the settings page", () => {
  beforeEach(() => {
    window.localStorage.clear();
  });

  it("shows only “Carregando…” until the three reads are in, then every card in order", async () => {
    const store = deferred<Response>();
    const network = service({ "GET /store/me": () => store.promise });
    const { container } = openPage("OWNER");
    expect(screen.getByRole("status")).toHaveTextContent("Carregando…");
    expect(pageHeading()).not.toBeInTheDocument();

    store.resolve(jsonResponse(200, STORE));
    expect(await screen.findByRole("heading", { level: 1, name: "Configurações" })).toBeVisible();
    expect(screen.getByText("Pizzaria Centro")).toBeVisible();
    expect(screen.getByRole("link", { name: "Voltar ao painel" })).toHaveAttribute(
      "href",
      "/dashboard",
    );
    expect(screen.getByRole("button", { name: "Sugestão ou reclamação" })).toBeVisible();
    expect(screen.queryByText(OWNER_ONLY_NOTICE)).not.toBeInTheDocument();
    expect(reads(network).sort()).toEqual(["/motoboy/store", "/store/me", "/user/store"]);

    await screen.findByRole("heading", { name: "E-mail" });
    expect(cardTitles(container)).toEqual([
      "Minha senha",
      "E-mail",
      "Termo de uso de dados",
      "Abrir conversas do WhatsApp no",
      "Taxas de entrega",
      "Contato para os motoboys",
      "Tempo padrão de entrega",
      "Taxa única em pedidos agrupados",
      "Diária padrão da loja",
      "Lembrar clientes",
      "Contas de acesso",
      "Motoboys",
    ]);
    expect(container.querySelector(".settings-page > :last-child")).toHaveTextContent(/^Suporte:/);
  });

  it("tells a cashier what is locked and locks the owner's controls", async () => {
    service();
    openPage("CASHIER");
    expect(await screen.findByText(OWNER_ONLY_NOTICE)).toBeVisible();
    expect(screen.queryByRole("button", { name: "Editar faixas" })).not.toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "Alterar" })).not.toBeInTheDocument();
    expect(
      screen.getByRole("textbox", { name: "Tempo padrão de entrega, em minutos" }),
    ).toBeDisabled();
    expect(screen.getByRole("switch", { name: "Taxa única em pedidos agrupados" })).toBeDisabled();
    expect(screen.getByRole("switch", { name: "Lembrar clientes" })).toBeDisabled();
    expect(screen.getByRole("textbox", { name: "Diária padrão da loja" })).toBeEnabled();
  });

  it.each([
    {
      why: "the service's reason",
      answer: { message: "Loja não encontrada." },
      text: "Loja não encontrada.",
    },
    { why: "its own sentence", answer: {}, text: "Não foi possível carregar as configurações." },
  ])(
    "after a failed load shows $why and only the cards that need no store",
    async ({ answer, text }) => {
      service({ "GET /user/store": () => jsonResponse(500, answer) });
      const { container } = openPage("OWNER");
      expect(await screen.findByText(text)).toBeVisible();
      const titles = cardTitles(container);
      expect(titles).toEqual(
        expect.arrayContaining(["Tempo padrão de entrega", "Taxa única em pedidos agrupados"]),
      );
      for (const storeCard of [
        "Taxas de entrega",
        "Contato para os motoboys",
        "Diária padrão da loja",
        "Lembrar clientes",
      ]) {
        expect(titles).not.toContain(storeCard);
      }
      expect(
        screen.getByRole("textbox", { name: "Tempo padrão de entrega, em minutos" }),
      ).toHaveValue("");
      expect(screen.getByRole("switch", { name: "Taxa única em pedidos agrupados" })).toBeChecked();
    },
  );

  it("reloads everything after the delivery time is saved, showing only “Carregando…” meanwhile", async () => {
    const reload = deferred<Response>();
    let storeReads = 0;
    const network = service({
      "GET /store/me": () => {
        storeReads += 1;
        return storeReads === 1 ? jsonResponse(200, STORE) : reload.promise;
      },
      "PATCH /store/me": () => jsonResponse(200, { ...STORE, defaultDeliveryMinutes: 50 }),
    });
    openPage("OWNER");
    const minutes = await screen.findByRole("textbox", {
      name: "Tempo padrão de entrega, em minutos",
    });
    fireEvent.change(minutes, { target: { value: "50" } });
    fireEvent.click(
      within(minutes.closest("form") as HTMLElement).getByRole("button", { name: "Salvar" }),
    );

    await waitFor(() => {
      expect(pageHeading()).not.toBeInTheDocument();
    });
    expect(screen.getByRole("status")).toHaveTextContent("Carregando…");
    expect(reads(network).filter((path) => path === "/user/store")).toHaveLength(2);
    expect(reads(network).filter((path) => path === "/motoboy/store")).toHaveLength(2);

    reload.resolve(jsonResponse(200, { ...STORE, defaultDeliveryMinutes: 50 }));
    expect(
      await screen.findByRole("textbox", { name: "Tempo padrão de entrega, em minutos" }),
    ).toHaveValue("50");
    expect(pageHeading()).toBeVisible();
    expect(
      network.requests.filter((request) => request.method === "PATCH").map((r) => r.body),
    ).toEqual([{ defaultDeliveryMinutes: 50 }]);
  });
});
