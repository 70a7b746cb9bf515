import { act, fireEvent, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { signIn } from "../../../dispatch/routes/testing/signIn";
import { supportTrail } from "../../../frame/supportTrail";
import { deferred, jsonResponse } from "../../../test/http";
import type { StoreCourier } from "../accountTypes";
import { OWNER, storeCourier } from "../testing/accountsFixture";
import { renderAccounts } from "../testing/AccountsHarness";
import { stubService, writesOf, type Routes } from "../testing/serviceStub";

beforeEach(signIn);

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

const JOAO = storeCourier({ id: "m1", name: "João Silva", phone: "12999990001" });
const ON_ROSTER =
  "O motoboy está na escala do turno aberto. Tire-o da escala ou feche o turno antes de desativá-lo.";

const dialog = () => screen.getByRole("dialog", { name: "Editar motoboy" });
const field = (label: string) => within(dialog()).getByLabelText(label);
const type = (label: string, text: string) => {
  fireEvent.change(field(label), { target: { value: text } });
};
const save = () => {
  fireEvent.click(within(dialog()).getByRole("button", { name: "Salvar" }));
};

function openEdit(courier: StoreCourier, routes: Routes = {}) {
  const network = stubService(routes);
  const view = renderAccounts({ users: [OWNER], couriers: [courier] });
  const card = screen.getByRole("region", { name: "Motoboys" });
  fireEvent.click(within(card).getByRole("button", { name: /^Motoboys cadastrados/ }));
  if (!courier.active)
    fireEvent.click(within(card).getByRole("button", { name: "Mostrar inativos" }));
  fireEvent.click(within(card).getByRole("button", { name: "Editar" }));
  return { ...view, network };
}

describe("EditMotoboyDialog", () => {
  it("starts from the courier's name and phone, the e-mail locked, and is recorded in the trail", () => {
    const trail = vi.spyOn(supportTrail, "window");
    openEdit(JOAO);
    expect(dialog()).toHaveAccessibleDescription("João Silva");
    expect(field("Nome completo")).toHaveValue("João Silva");
    expect(field("Nome completo")).toHaveAttribute("placeholder", "Ex.: João Silva");
    expect(field("Telefone")).toHaveValue("12999990001");
    expect(field("E-mail")).toHaveValue("joao@loja.com.br");
    expect(field("E-mail")).toBeDisabled();
    expect(field("E-mail")).toHaveAttribute("readonly");
    expect(
      within(dialog()).getByText(
        "O e-mail é usado para entrar e não pode ser alterado. Para usar outro e-mail, cadastre uma nova conta.",
      ),
    ).toBeInTheDocument();
    expect(field("Nova senha")).toHaveValue("");
    expect(field("Nova senha")).toHaveAttribute("placeholder", "Opcional");
    expect(
      within(dialog()).getByText(
        "Deixe em branco para manter a senha atual. Mínimo de 8 caracteres.",
      ),
    ).toBeInTheDocument();
    expect(trail).toHaveBeenCalledWith("Editar motoboy");
  });

  it("sends only the phone when only the phone changed, then reloads and closes", async () => {
    const answer = deferred<Response>();
    const { network, reloads } = openEdit(JOAO, { "PATCH /motoboy/m1": () => answer.promise });
    type("Telefone", " (12) 98888-7777 ");
    save();
    expect(within(dialog()).getByRole("button", { name: "Salvando…" })).toBeDisabled();
    expect(within(dialog()).getByRole("button", { name: "Desativar motoboy" })).toBeDisabled();
    await act(async () => {
      answer.resolve(jsonResponse(200, JOAO));
      await answer.promise;
    });
    await waitFor(() => {
      expect(screen.queryByRole("dialog")).toBeNull();
    });
    expect(writesOf(network)).toEqual([["PATCH", "/motoboy/m1", { phone: "(12) 98888-7777" }]]);
    expect(reloads()).toBe(1);
  });

  it("closes without a request when nothing changed", () => {
    const { network, reloads } = openEdit(JOAO);
    type("Nome completo", " João Silva ");
    save();
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(network.requests).toEqual([]);
    expect(reloads()).toBe(0);
  });

  it("saves a courier whose stored name is not a full name when the name is left alone", async () => {
    const zeca = storeCourier({ id: "m1", name: "Zeca" });
    const { network } = openEdit(zeca, { "PATCH /motoboy/m1": () => jsonResponse(200, zeca) });
    type("Nova senha", "nova-senha-1");
    save();
    await waitFor(() => {
      expect(screen.queryByRole("dialog")).toBeNull();
    });
    expect(writesOf(network)).toEqual([["PATCH", "/motoboy/m1", { password: "nova-senha-1" }]]);
  });

  it.each([
    ["a blank phone", "Telefone", " ", "Informe o nome e o telefone."],
    ["a new first name only", "Nome completo", "João", "Informe nome e sobrenome."],
    ["a short password", "Nova senha", "curta", "A senha deve ter no mínimo 8 caracteres."],
  ])("refuses %s without a request", (_case, label, text, error) => {
    const { network } = openEdit(JOAO);
    type(label, text);
    save();
    expect(within(dialog()).getByRole("alert")).toHaveTextContent(error);
    expect(network.requests).toEqual([]);
  });

  it.each([
    [
      400,
      { message: "Informe o telefone do motoboy com DDD." },
      "Informe o telefone do motoboy com DDD.",
    ],
    [500, undefined, "Não foi possível salvar o motoboy."],
  ])("a %i answer stays in the dialog with what was typed", async (status, body, text) => {
    const { reloads } = openEdit(JOAO, {
      "PATCH /motoboy/m1": () => jsonResponse(status, body),
    });
    type("Telefone", "1299");
    save();
    expect(await within(dialog()).findByRole("alert")).toHaveTextContent(text);
    expect(field("Telefone")).toHaveValue("1299");
    expect(within(dialog()).getByRole("button", { name: "Salvar" })).toBeEnabled();
    expect(reloads()).toBe(0);
  });

  describe("deactivating and enabling again", () => {
    it("asks first; Voltar and Escape on the question leave the dialog open and send nothing", async () => {
      const { network } = openEdit(JOAO);
      fireEvent.click(within(dialog()).getByRole("button", { name: "Desativar motoboy" }));
      const question = await screen.findByRole("alertdialog", { name: "Desativar João Silva?" });
      expect(within(question).getByRole("button", { name: "Desativar" })).toHaveClass(
        "button--danger",
      );
      fireEvent.keyDown(document, { key: "Escape" });
      await waitFor(() => {
        expect(screen.queryByRole("alertdialog")).toBeNull();
      });
      expect(dialog()).toBeInTheDocument();

      fireEvent.click(within(dialog()).getByRole("button", { name: "Desativar motoboy" }));
      fireEvent.click(
        within(await screen.findByRole("alertdialog")).getByRole("button", { name: "Voltar" }),
      );
      await waitFor(() => {
        expect(screen.queryByRole("alertdialog")).toBeNull();
      });
      expect(dialog()).toBeInTheDocument();
      expect(network.requests).toEqual([]);
    });

    it("shows the open shift's refusal verbatim in the dialog", async () => {
      const { reloads } = openEdit(JOAO, {
        "PATCH /motoboy/m1/active": () =>
          jsonResponse(409, { code: "MOTOBOY_ON_OPEN_SHIFT", message: ON_ROSTER }),
      });
      fireEvent.click(within(dialog()).getByRole("button", { name: "Desativar motoboy" }));
      fireEvent.click(
        within(await screen.findByRole("alertdialog")).getByRole("button", { name: "Desativar" }),
      );
      expect(await within(dialog()).findByRole("alert")).toHaveTextContent(ON_ROSTER);
      expect(reloads()).toBe(0);
    });

    it.each([
      [JOAO, "Desativar motoboy", "Desativar João Silva?", "Desativar", false],
      [
        storeCourier({ id: "m1", name: "Caio Reis", active: false }),
        "Reativar motoboy",
        "Reativar Caio Reis?",
        "Reativar",
        true,
      ],
    ])(
      "%#: sends the opposite of active, reloads and closes",
      async (courier, button, title, verb, active) => {
        const { network, reloads } = openEdit(courier, {
          "PATCH /motoboy/m1/active": () => jsonResponse(200, { ...courier, active }),
        });
        fireEvent.click(within(dialog()).getByRole("button", { name: button }));
        fireEvent.click(
          within(await screen.findByRole("alertdialog", { name: title })).getByRole("button", {
            name: verb,
          }),
        );
        await waitFor(() => {
          expect(screen.queryByRole("dialog")).toBeNull();
        });
        expect(writesOf(network)).toEqual([["PATCH", "/motoboy/m1/active", { active }]]);
        expect(reloads()).toBe(1);
      },
    );
  });

  it("Cancelar closes without a request", () => {
    const { network } = openEdit(JOAO);
    type("Telefone", "12988887777");
    fireEvent.click(within(dialog()).getByRole("button", { name: "Cancelar" }));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(network.requests).toEqual([]);
  });
});
