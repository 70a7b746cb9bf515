import { act, fireEvent, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { signIn } from "../../../dispatch/routes/testing/signIn";
import { buildSettings } from "../../../frame/config";
import { deferred, jsonResponse } from "../../../test/http";
import { OWNER, storeAccount, storeCourier } from "../testing/accountsFixture";
import { renderAccounts, type Lists } from "../testing/AccountsHarness";
import { stubService, writesOf } from "../testing/serviceStub";

const scrolled = vi.fn();

beforeEach(() => {
  signIn();
  scrolled.mockClear();
  Element.prototype.scrollIntoView = scrolled;
});

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
  Reflect.deleteProperty(navigator, "clipboard");
  Reflect.deleteProperty(document, "execCommand");
});

const JOAO = storeCourier({ id: "m1", name: "João Silva", email: "joao@loja.com.br" });
const RAFA = storeCourier({
  id: "m2",
  name: "Rafa Lima",
  email: "rafa@loja.com.br",
  phone: "1233334444",
  emailVerifiedAt: null,
});
const CAIO = storeCourier({
  id: "m3",
  name: "Caio Reis",
  email: "caio@loja.com.br",
  active: false,
});

const card = () => screen.getByRole("region", { name: "Motoboys" });
const accountsCard = () => screen.getByRole("region", { name: "Contas de acesso" });
const rowOf = (name: string) => within(card()).getByText(name).closest("li") as HTMLElement;
const panel = () => within(card()).getByRole("group", { name: "Dados de acesso" });
const type = (label: string, text: string) => {
  fireEvent.change(within(card()).getByLabelText(label), { target: { value: text } });
};

function fillCourier(name = "Ana Souza") {
  type("Nome completo", name);
  type("Telefone", "(12) 99999-0005");
  type("E-mail", " ana@loja.com.br ");
  type("Senha", "segredo12");
}

describe("MotoboysCard list", () => {
  it("opens the list from the active count and says when there is none", () => {
    renderAccounts({ users: [OWNER], couriers: [] });
    fireEvent.click(within(card()).getByRole("button", { name: "Motoboys cadastrados (0)" }));
    expect(within(card()).getByText("Nenhum motoboy cadastrado.")).toBeInTheDocument();
  });

  it("shows each courier's e-mail, phone chip and badges, inactive ones on demand", () => {
    renderAccounts({ users: [OWNER], couriers: [JOAO, RAFA, CAIO] });
    const toggle = within(card()).getByRole("button", { name: "Motoboys cadastrados (2)" });
    expect(toggle).toHaveAttribute("aria-expanded", "false");
    expect(within(card()).queryByText("João Silva")).toBeNull();
    expect(within(card()).queryByRole("button", { name: "Mostrar inativos" })).toBeNull();

    fireEvent.click(toggle);
    expect(toggle).toHaveAttribute("aria-expanded", "true");
    expect(within(rowOf("João Silva")).getByText("joao@loja.com.br ·")).toBeInTheDocument();
    expect(within(rowOf("João Silva")).getByText("(12) 99999-0001")).toBeInTheDocument();
    expect(within(rowOf("João Silva")).queryByText("E-mail não confirmado")).toBeNull();
    expect(within(rowOf("Rafa Lima")).getByText("(12) 3333-4444")).toBeInTheDocument();
    expect(within(rowOf("Rafa Lima")).getByText("E-mail não confirmado")).toHaveClass(
      "settings-badge--warning",
    );
    expect(within(card()).queryByText("Caio Reis")).toBeNull();

    fireEvent.click(within(card()).getByRole("button", { name: "Mostrar inativos" }));
    expect(within(rowOf("Caio Reis")).getByText("Inativo")).toHaveClass("settings-badge--muted");
    // One flag for both cards.
    expect(
      within(accountsCard()).getByRole("button", { name: "Ocultar inativos" }),
    ).toBeInTheDocument();
  });
});

describe("registering a courier", () => {
  it.each([
    ["a blank field", "", "Preencha todos os campos. A senha deve ter no mínimo 8 caracteres."],
    ["a first name only", "Ana", "Informe nome e sobrenome."],
  ])("refuses %s before sending anything", (_case, name, text) => {
    const network = stubService({});
    renderAccounts({ users: [OWNER], couriers: [] });
    fillCourier(name);
    fireEvent.click(within(card()).getByRole("button", { name: "Cadastrar motoboy" }));
    expect(within(card()).getByRole("alert")).toHaveTextContent(text);
    expect(network.requests).toEqual([]);
  });

  it("shows a refusal verbatim and keeps what was typed", async () => {
    stubService({
      "POST /motoboy": () =>
        jsonResponse(409, {
          code: "EMAIL_IN_USE",
          message: "Este e-mail já é usado por outra conta.",
        }),
    });
    const { reloads } = renderAccounts({ users: [OWNER], couriers: [] });
    fillCourier();
    fireEvent.click(within(card()).getByRole("button", { name: "Cadastrar motoboy" }));
    expect(await within(card()).findByRole("alert")).toHaveTextContent(
      "Este e-mail já é usado por outra conta.",
    );
    expect(within(card()).getByLabelText("Nome completo")).toHaveValue("Ana Souza");
    expect(within(card()).getByLabelText("Senha")).toHaveValue("segredo12");
    expect(within(card()).queryByRole("group", { name: "Dados de acesso" })).toBeNull();
    expect(reloads()).toBe(0);
  });

  it("says so in its own words when the service gives no reason", async () => {
    stubService({ "POST /motoboy": () => jsonResponse(502) });
    renderAccounts({ users: [OWNER], couriers: [] });
    fillCourier();
    fireEvent.click(within(card()).getByRole("button", { name: "Cadastrar motoboy" }));
    expect(await within(card()).findByRole("alert")).toHaveTextContent(
      "Não foi possível cadastrar o motoboy.",
    );
  });

  async function registerAna(first: Lists, afterReload: Lists) {
    const answer = deferred<Response>();
    const network = stubService({
      "POST /motoboy": () => answer.promise,
      "PATCH /user/c1/active": () => jsonResponse(200, {}),
    });
    const view = renderAccounts(first, { afterReload });
    fillCourier();
    fireEvent.click(within(card()).getByRole("button", { name: "Cadastrar motoboy" }));
    expect(within(card()).getByRole("button", { name: "Cadastrando…" })).toBeDisabled();
    await act(async () => {
      answer.resolve(
        jsonResponse(201, storeCourier({ id: "m9", name: "Ana Souza", email: "ana@loja.com.br" })),
      );
      await answer.promise;
    });
    await screen.findByRole("group", { name: "Dados de acesso" });
    return { ...view, network };
  }

  it("hands over the access data once, across the page's reload, until Fechar", async () => {
    const maria = storeAccount({ id: "c1", name: "Maria" });
    const ana = storeCourier({ id: "m9", name: "Ana Souza", email: "ana@loja.com.br" });
    const after: Lists = { users: [OWNER, maria], couriers: [JOAO, ana, CAIO] };
    const { network, reloads } = await registerAna(
      { users: [OWNER, maria], couriers: [JOAO, CAIO] },
      after,
    );

    expect(writesOf(network)).toEqual([
      [
        "POST",
        "/motoboy",
        {
          name: "Ana Souza",
          email: "ana@loja.com.br",
          phone: "(12) 99999-0005",
          password: "segredo12",
        },
      ],
    ]);
    expect(reloads()).toBe(1);
    expect(within(panel()).getByText("Ana Souza")).toBeInTheDocument();
    expect(panel().querySelector("pre")?.textContent).toBe(
      [
        "Acesso ao app do Zumbra",
        `Link: ${buildSettings.courierAppUrl}`,
        "E-mail: ana@loja.com.br",
        "Senha: segredo12",
      ].join("\n"),
    );
    expect(within(panel()).getByText("A senha não será mostrada novamente.")).toBeInTheDocument();
    expect(scrolled).toHaveBeenCalledTimes(1);
    expect(scrolled).toHaveBeenCalledWith({ block: "nearest" });
    expect(scrolled.mock.contexts[0]).toBe(panel());
    for (const label of ["Nome completo", "Telefone", "E-mail", "Senha"]) {
      expect(within(card()).getByLabelText(label)).toHaveValue("");
    }

    // Another reload of the page (a cashier deactivated) mounts the panel again, where it is.
    const firstPanel = panel();
    fireEvent.click(within(accountsCard()).getByRole("button", { name: "Desativar" }));
    fireEvent.click(
      within(await screen.findByRole("alertdialog")).getByRole("button", { name: "Desativar" }),
    );
    await waitFor(() => {
      expect(reloads()).toBe(2);
      expect(screen.getByRole("group", { name: "Dados de acesso" })).not.toBe(firstPanel);
    });
    expect(within(panel()).getByText("Senha: segredo12", { exact: false })).toBeVisible();
    expect(scrolled).toHaveBeenCalledTimes(1);

    fireEvent.click(within(panel()).getByRole("button", { name: "Fechar" }));
    expect(screen.queryByText("segredo12", { exact: false })).toBeNull();
  });

  it("keeps the open list and the shared inactive flag across the reload", async () => {
    const ana = storeCourier({ id: "m9", name: "Ana Souza", email: "ana@loja.com.br" });
    const first: Lists = { users: [OWNER], couriers: [JOAO, CAIO] };
    stubService({ "POST /motoboy": () => jsonResponse(201, ana) });
    renderAccounts(first, { afterReload: { users: [OWNER], couriers: [JOAO, ana, CAIO] } });
    fireEvent.click(within(card()).getByRole("button", { name: "Motoboys cadastrados (1)" }));
    fireEvent.click(within(card()).getByRole("button", { name: "Mostrar inativos" }));
    fillCourier();
    fireEvent.click(within(card()).getByRole("button", { name: "Cadastrar motoboy" }));

    expect(await screen.findByText("Ana Souza", { selector: "li *" })).toBeInTheDocument();
    expect(
      within(card()).getByRole("button", { name: "Motoboys cadastrados (2)" }),
    ).toHaveAttribute("aria-expanded", "true");
    expect(within(card()).getByText("Caio Reis")).toBeInTheDocument();
  });

  describe("copying the access data", () => {
    it("copies the four lines and says so for three seconds", async () => {
      const writeText = vi.fn(() => Promise.resolve());
      Object.defineProperty(navigator, "clipboard", { value: { writeText }, configurable: true });
      await registerAna({ users: [OWNER], couriers: [] }, { users: [OWNER], couriers: [] });
      vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });

      await act(async () => {
        fireEvent.click(within(panel()).getByRole("button", { name: "Copiar" }));
        await Promise.resolve();
      });
      expect(writeText).toHaveBeenCalledWith(panel().querySelector("pre")?.textContent);
      const status = within(panel()).getByRole("status");
      expect(status).toHaveTextContent("Copiado.");
      expect(status).toHaveClass("settings-status--success");

      act(() => {
        vi.advanceTimersByTime(2_999);
      });
      expect(status).toHaveTextContent("Copiado.");
      act(() => {
        vi.advanceTimersByTime(1);
      });
      expect(status).toHaveTextContent("");
      expect(status).not.toHaveClass("settings-status--success");
    });

    it("asks to select the text when the clipboard refuses", async () => {
      const writeText = vi.fn(() => Promise.reject(new Error("denied")));
      Object.defineProperty(navigator, "clipboard", { value: { writeText }, configurable: true });
      Object.defineProperty(document, "execCommand", { configurable: true, value: () => false });
      await registerAna({ users: [OWNER], couriers: [] }, { users: [OWNER], couriers: [] });

      fireEvent.click(within(panel()).getByRole("button", { name: "Copiar" }));
      const status = within(panel()).getByRole("status");
      await waitFor(() => {
        expect(status).toHaveTextContent("Não foi possível copiar. Selecione o texto.");
      });
      expect(status).toHaveClass("settings-status--danger");
    });
  });
});
