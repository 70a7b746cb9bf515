import { act, fireEvent, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { signIn } from "../../../dispatch/routes/testing/signIn";
import { supportTrail } from "../../../frame/supportTrail";
import { deferred, jsonResponse } from "../../../test/http";
import { OWNER, storeAccount, storeCourier } from "../testing/accountsFixture";
import { renderAccounts } from "../testing/AccountsHarness";
import { stubService, writesOf } from "../testing/serviceStub";

beforeEach(signIn);

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

const MARIA = storeAccount({ id: "c1", name: "Maria", email: "maria@loja.com.br" });
const BIA = storeAccount({ id: "c2", name: "Bia", email: "bia@loja.com.br", active: false });

const card = () => screen.getByRole("region", { name: "Contas de acesso" });
const rowOf = (name: string) => within(card()).getByText(name).closest("li") as HTMLElement;
const type = (label: string, text: string) => {
  fireEvent.change(within(card()).getByLabelText(label), { target: { value: text } });
};

describe("AccessAccountsCard", () => {
  it("lists active accounts with their badges and shows inactive ones on demand", () => {
    renderAccounts({ users: [OWNER, MARIA, BIA], couriers: [] });
    expect(within(rowOf("Dona Rosa")).getByText("Proprietário")).toHaveClass(
      "settings-badge--info",
    );
    expect(within(rowOf("Maria")).getByText("Balconista")).toBeInTheDocument();
    expect(within(rowOf("Maria")).getByText("maria@loja.com.br")).toBeInTheDocument();
    expect(within(card()).queryByText("Bia")).toBeNull();

    fireEvent.click(within(card()).getByRole("button", { name: "Mostrar inativos" }));
    expect(within(rowOf("Bia")).getByText("Inativa")).toHaveClass("settings-badge--muted");
    expect(within(rowOf("Bia")).getByRole("button", { name: "Reativar" })).toBeInTheDocument();
    fireEvent.click(within(card()).getByRole("button", { name: "Ocultar inativos" }));
    expect(within(card()).queryByText("Bia")).toBeNull();
  });

  it("gives the owner's actions to cashier rows only, and none to a cashier", () => {
    const { unmount } = renderAccounts({ users: [OWNER, MARIA], couriers: [] });
    expect(within(rowOf("Dona Rosa")).queryByRole("button")).toBeNull();
    expect(
      within(rowOf("Maria"))
        .getAllByRole("button")
        .map((b) => b.textContent),
    ).toEqual(["Alterar senha", "Desativar"]);
    expect(within(card()).getByText("Nova conta de balconista")).toBeInTheDocument();
    unmount();

    renderAccounts({ users: [OWNER, MARIA], couriers: [] }, { isOwner: false });
    expect(within(card()).queryByRole("button")).toBeNull();
    expect(within(card()).queryByText("Nova conta de balconista")).toBeNull();
    expect(within(card()).queryByLabelText("Senha")).toBeNull();
  });

  it("offers the inactive toggle when only a courier is inactive, the list of couriers closed", () => {
    renderAccounts({
      users: [OWNER],
      couriers: [storeCourier({ id: "m1", active: false, name: "Rafa Lima" })],
    });
    expect(
      within(screen.getByRole("region", { name: "Motoboys" })).queryByText("Rafa Lima"),
    ).toBeNull();
    expect(within(card()).getByRole("button", { name: "Mostrar inativos" })).toBeInTheDocument();
  });

  describe("a new cashier", () => {
    it("checks the fields before sending anything", () => {
      const network = stubService({});
      renderAccounts({ users: [OWNER], couriers: [] });
      type("Nome", "Maria");
      type("E-mail", "maria@loja.com.br");
      type("Senha", "1234567");
      fireEvent.click(within(card()).getByRole("button", { name: "Criar conta" }));
      expect(within(card()).getByRole("alert")).toHaveTextContent(
        "Informe o nome, o e-mail e uma senha com no mínimo 8 caracteres.",
      );
      expect(network.requests).toEqual([]);
    });

    it("creates the account with trimmed texts and reloads the page", async () => {
      const answer = deferred<Response>();
      const network = stubService({ "POST /user/cashier": () => answer.promise });
      const { reloads } = renderAccounts(
        { users: [OWNER], couriers: [] },
        { afterReload: { users: [OWNER, MARIA], couriers: [] } },
      );
      type("Nome", " Maria ");
      type("E-mail", " maria@loja.com.br ");
      type("Senha", "segredo12");
      fireEvent.click(within(card()).getByRole("button", { name: "Criar conta" }));
      expect(within(card()).getByRole("button", { name: "Criando…" })).toBeDisabled();

      await act(async () => {
        answer.resolve(jsonResponse(201, { id: "c1" }));
        await answer.promise;
      });
      expect(await screen.findByText("maria@loja.com.br")).toBeInTheDocument();
      expect(reloads()).toBe(1);
      expect(writesOf(network)).toEqual([
        [
          "POST",
          "/user/cashier",
          { name: "Maria", email: "maria@loja.com.br", password: "segredo12" },
        ],
      ]);
      expect(within(card()).getByLabelText("Nome")).toHaveValue("");
    });

    it.each([
      [
        409,
        { message: "Este e-mail já é usado por outra conta." },
        "Este e-mail já é usado por outra conta.",
      ],
      [500, undefined, "Não foi possível criar a conta."],
    ])("a %i answer says why and keeps what was typed", async (status, body, text) => {
      stubService({ "POST /user/cashier": () => jsonResponse(status, body) });
      const { reloads } = renderAccounts({ users: [OWNER], couriers: [] });
      type("Nome", "Maria");
      type("E-mail", "maria@loja.com.br");
      type("Senha", "segredo12");
      fireEvent.click(within(card()).getByRole("button", { name: "Criar conta" }));
      expect(await within(card()).findByRole("alert")).toHaveTextContent(text);
      expect(within(card()).getByLabelText("E-mail")).toHaveValue("maria@loja.com.br");
      expect(within(card()).getByLabelText("Senha")).toHaveValue("segredo12");
      expect(within(card()).getByRole("button", { name: "Criar conta" })).toBeEnabled();
      expect(reloads()).toBe(0);
    });
  });

  describe("deactivating and enabling a cashier again", () => {
    it("asks, deactivates in the danger tone and reloads", async () => {
      const network = stubService({
        "PATCH /user/c1/active": () => jsonResponse(200, { ...MARIA, active: false }),
      });
      const { reloads } = renderAccounts(
        { users: [OWNER, MARIA], couriers: [] },
        { afterReload: { users: [OWNER, { ...MARIA, active: false }], couriers: [] } },
      );
      fireEvent.click(within(rowOf("Maria")).getByRole("button", { name: "Desativar" }));
      const question = await screen.findByRole("alertdialog", {
        name: "Desativar a conta de Maria?",
      });
      const confirmButton = within(question).getByRole("button", { name: "Desativar" });
      expect(confirmButton).toHaveClass("button--danger");

      fireEvent.click(within(question).getByRole("button", { name: "Voltar" }));
      await waitFor(() => {
        expect(screen.queryByRole("alertdialog")).toBeNull();
      });
      expect(network.requests).toEqual([]);

      fireEvent.click(within(rowOf("Maria")).getByRole("button", { name: "Desativar" }));
      fireEvent.click(
        within(await screen.findByRole("alertdialog")).getByRole("button", { name: "Desativar" }),
      );
      await waitFor(() => {
        expect(within(card()).queryByText("Maria")).toBeNull();
      });
      expect(writesOf(network)).toEqual([["PATCH", "/user/c1/active", { active: false }]]);
      expect(reloads()).toBe(1);
    });

    it("asks to enable an inactive cashier again in the ordinary tone", async () => {
      const network = stubService({
        "PATCH /user/c2/active": () => jsonResponse(200, { ...BIA, active: true }),
      });
      const { reloads } = renderAccounts({ users: [OWNER, BIA], couriers: [] });
      fireEvent.click(within(card()).getByRole("button", { name: "Mostrar inativos" }));
      fireEvent.click(within(rowOf("Bia")).getByRole("button", { name: "Reativar" }));
      const question = await screen.findByRole("alertdialog", {
        name: "Reativar a conta de Bia?",
      });
      const confirmButton = within(question).getByRole("button", { name: "Reativar" });
      expect(confirmButton).toHaveClass("button--primary");
      fireEvent.click(confirmButton);
      await waitFor(() => {
        expect(reloads()).toBe(1);
      });
      expect(writesOf(network)).toEqual([["PATCH", "/user/c2/active", { active: true }]]);
    });

    it("shows a refusal where the cashier form shows its errors", async () => {
      stubService({
        "PATCH /user/c1/active": () =>
          jsonResponse(409, {
            code: "NOT_A_CASHIER",
            message: "Somente contas de balconista podem ser desativadas ou reativadas.",
          }),
      });
      const { reloads } = renderAccounts({ users: [OWNER, MARIA], couriers: [] });
      fireEvent.click(within(rowOf("Maria")).getByRole("button", { name: "Desativar" }));
      fireEvent.click(
        within(await screen.findByRole("alertdialog")).getByRole("button", { name: "Desativar" }),
      );
      const error = await within(card()).findByRole("alert");
      expect(error).toHaveTextContent(
        "Somente contas de balconista podem ser desativadas ou reativadas.",
      );
      expect(error.closest("form")).toHaveAccessibleName("Nova conta de balconista");
      expect(within(rowOf("Maria")).getByRole("button", { name: "Desativar" })).toBeEnabled();
      expect(reloads()).toBe(0);
    });
  });

  describe("a cashier's new password", () => {
    const dialog = () => screen.getByRole("dialog", { name: "Nova senha" });

    it("opens with the cashier's name, the field focused, and is recorded in the trail", () => {
      const trail = vi.spyOn(supportTrail, "window");
      renderAccounts({ users: [OWNER, MARIA], couriers: [] });
      fireEvent.click(within(rowOf("Maria")).getByRole("button", { name: "Alterar senha" }));
      expect(dialog()).toHaveAccessibleDescription("Maria");
      expect(within(dialog()).getByLabelText("Nova senha")).toHaveFocus();
      expect(within(dialog()).getByLabelText("Nova senha")).toHaveAttribute(
        "placeholder",
        "Mínimo de 8 caracteres",
      );
      expect(
        within(dialog()).getByText(
          "Informe a nova senha à balconista. Ela precisará entrar novamente em todos os dispositivos.",
        ),
      ).toBeInTheDocument();
      expect(trail).toHaveBeenCalledWith("Nova senha");
    });

    it("refuses a short password, then saves with Enter and closes", async () => {
      const answer = deferred<Response>();
      const network = stubService({ "PATCH /user/c1/password": () => answer.promise });
      const { reloads } = renderAccounts({ users: [OWNER, MARIA], couriers: [] });
      fireEvent.click(within(rowOf("Maria")).getByRole("button", { name: "Alterar senha" }));
      const field = within(dialog()).getByLabelText("Nova senha");
      fireEvent.change(field, { target: { value: "curta" } });
      fireEvent.submit(field);
      expect(within(dialog()).getByRole("alert")).toHaveTextContent(
        "A senha deve ter no mínimo 8 caracteres.",
      );
      expect(network.requests).toEqual([]);

      fireEvent.change(field, { target: { value: "nova-senha-1" } });
      fireEvent.submit(field);
      expect(within(dialog()).getByRole("button", { name: "Salvando…" })).toBeDisabled();
      expect(within(dialog()).queryByRole("alert")).toBeNull();
      await act(async () => {
        answer.resolve(jsonResponse(204));
        await answer.promise;
      });
      await waitFor(() => {
        expect(screen.queryByRole("dialog")).toBeNull();
      });
      expect(writesOf(network)).toEqual([
        ["PATCH", "/user/c1/password", { password: "nova-senha-1" }],
      ]);
      expect(reloads()).toBe(0);
    });

    it.each([
      [
        409,
        { message: "Aqui só se define a senha de balconistas." },
        "Aqui só se define a senha de balconistas.",
      ],
      [500, {}, "Não foi possível alterar a senha."],
    ])("a %i answer stays in the dialog", async (status, body, text) => {
      stubService({ "PATCH /user/c1/password": () => jsonResponse(status, body) });
      renderAccounts({ users: [OWNER, MARIA], couriers: [] });
      fireEvent.click(within(rowOf("Maria")).getByRole("button", { name: "Alterar senha" }));
      fireEvent.change(within(dialog()).getByLabelText("Nova senha"), {
        target: { value: "nova-senha-1" },
      });
      fireEvent.click(within(dialog()).getByRole("button", { name: "Salvar" }));
      expect(await within(dialog()).findByRole("alert")).toHaveTextContent(text);
      expect(within(dialog()).getByLabelText("Nova senha")).toHaveValue("nova-senha-1");
    });

    it("Cancelar and Escape close without a request", () => {
      const network = stubService({});
      renderAccounts({ users: [OWNER, MARIA], couriers: [] });
      fireEvent.click(within(rowOf("Maria")).getByRole("button", { name: "Alterar senha" }));
      fireEvent.click(within(dialog()).getByRole("button", { name: "Cancelar" }));
      expect(screen.queryByRole("dialog")).toBeNull();
      fireEvent.click(within(rowOf("Maria")).getByRole("button", { name: "Alterar senha" }));
      fireEvent.keyDown(document, { key: "Escape" });
      expect(screen.queryByRole("dialog")).toBeNull();
      expect(network.requests).toEqual([]);
    });
  });
});
