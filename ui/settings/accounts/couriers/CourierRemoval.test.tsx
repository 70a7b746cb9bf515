import { act, fireEvent, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { signIn } from "../../../dispatch/routes/testing/signIn";
import { deferred, jsonResponse } from "../../../test/http";
import { OWNER, storeCourier } from "../testing/accountsFixture";
import { renderAccounts } from "../testing/AccountsHarness";
import { stubService, writesOf, type Routes } from "../testing/serviceStub";

beforeEach(signIn);

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

const JOAO = storeCourier({ id: "m1", name: "João Silva" });
const RAFA = storeCourier({ id: "m2", name: "Rafa Lima", email: "rafa@loja.com.br" });
const CAIO = storeCourier({ id: "m3", name: "Caio Reis", email: "caio@loja.com.br" });

const card = () => screen.getByRole("region", { name: "Motoboys" });
const rowOf = (name: string) => within(card()).getByText(name).closest("li") as HTMLElement;
const removeButtons = () => within(card()).getAllByRole("button", { name: /^Remov/ });

function openList(routes: Routes) {
  const network = stubService(routes);
  const view = renderAccounts({ users: [OWNER], couriers: [JOAO, RAFA] });
  fireEvent.click(within(card()).getByRole("button", { name: "Motoboys cadastrados (2)" }));
  return { ...view, network };
}

async function confirmRemoval(name: string) {
  fireEvent.click(within(rowOf(name)).getByRole("button", { name: "Remover" }));
  const question = await screen.findByRole("alertdialog", { name: `Remover ${name}?` });
  fireEvent.click(within(question).getByRole("button", { name: "Remover" }));
}

describe("removing a courier", () => {
  it("asks in the danger tone and sends nothing when refused", async () => {
    const { network } = openList({});
    fireEvent.click(within(rowOf("João Silva")).getByRole("button", { name: "Remover" }));
    const question = await screen.findByRole("alertdialog", { name: "Remover João Silva?" });
    expect(question).toHaveAccessibleDescription(
      "O motoboy some das listas da loja, inclusive dos inativos. Turnos e relatórios anteriores continuam com o histórico. Não dá para desfazer pela tela.",
    );
    expect(within(question).getByRole("button", { name: "Remover" })).toHaveClass("button--danger");
    fireEvent.click(within(question).getByRole("button", { name: "Voltar" }));
    await waitFor(() => {
      expect(screen.queryByRole("alertdialog")).toBeNull();
    });
    expect(network.requests).toEqual([]);
  });

  it("marks the row, trims the list at once, then shows the service's fresh list", async () => {
    const removal = deferred<Response>();
    const refresh = deferred<Response>();
    const { network, reloads } = openList({
      "POST /motoboy/m1/remove": () => removal.promise,
      "GET /motoboy/store": () => refresh.promise,
    });
    await confirmRemoval("João Silva");

    expect(
      await within(rowOf("João Silva")).findByRole("button", { name: "Removendo…" }),
    ).toBeDisabled();
    expect(removeButtons().map((button) => button.hasAttribute("disabled"))).toEqual([true, true]);

    await act(async () => {
      removal.resolve(jsonResponse(204));
      await removal.promise;
    });
    await waitFor(() => {
      expect(within(card()).queryByText("João Silva")).toBeNull();
    });
    expect(within(card()).getByRole("button", { name: "Motoboys cadastrados (1)" })).toBeEnabled();
    expect(within(rowOf("Rafa Lima")).getByRole("button", { name: "Remover" })).toBeEnabled();

    await act(async () => {
      refresh.resolve(jsonResponse(200, [CAIO, RAFA]));
      await refresh.promise;
    });
    expect(await within(card()).findByText("Caio Reis")).toBeInTheDocument();
    expect(writesOf(network)).toEqual([["POST", "/motoboy/m1/remove", undefined]]);
    expect(network.requests.map((r) => `${r.method} ${r.path}`)).toEqual([
      "POST /motoboy/m1/remove",
      "GET /motoboy/store",
    ]);
    expect(reloads()).toBe(0);
  });

  it("keeps the trimmed list when the refresh fails, without a message", async () => {
    openList({
      "POST /motoboy/m1/remove": () => jsonResponse(204),
      "GET /motoboy/store": () => jsonResponse(500, { message: "Falha interna." }),
    });
    await confirmRemoval("João Silva");
    await waitFor(() => {
      expect(within(card()).queryByText("João Silva")).toBeNull();
    });
    await waitFor(() => {
      expect(within(rowOf("Rafa Lima")).getByRole("button", { name: "Remover" })).toBeEnabled();
    });
    expect(within(card()).queryByRole("alert")).toBeNull();
  });

  it.each([
    [
      409,
      {
        code: "MOTOBOY_ON_OPEN_SHIFT",
        message:
          "O motoboy está na escala do turno aberto. Tire-o da escala ou feche o turno antes de removê-lo.",
      },
      "O motoboy está na escala do turno aberto. Tire-o da escala ou feche o turno antes de removê-lo.",
    ],
    [500, undefined, "Não foi possível remover o motoboy."],
  ])(
    "a %i answer leaves the courier listed and says why under the list",
    async (status, body, text) => {
      const routes: Routes = { "POST /motoboy/m1/remove": () => jsonResponse(status, body) };
      const { network } = openList(routes);
      await confirmRemoval("João Silva");
      expect(await within(card()).findByRole("alert")).toHaveTextContent(text);
      expect(within(rowOf("João Silva")).getByRole("button", { name: "Remover" })).toBeEnabled();
      expect(removeButtons().every((button) => !button.hasAttribute("disabled"))).toBe(true);
      expect(network.requests.map((r) => r.method)).toEqual(["POST"]);

      // A later try that works takes the message away with the courier.
      routes["POST /motoboy/m1/remove"] = () => jsonResponse(204);
      routes["GET /motoboy/store"] = () => jsonResponse(200, [RAFA]);
      await confirmRemoval("João Silva");
      await waitFor(() => {
        expect(within(card()).queryByText("João Silva")).toBeNull();
      });
      expect(within(card()).queryByRole("alert")).toBeNull();
    },
  );

  it("an older refresh answer does not bring back a courier removed after it was asked", async () => {
    const firstRefresh = deferred<Response>();
    const secondRefresh = deferred<Response>();
    const refreshes = [firstRefresh, secondRefresh];
    openList({
      "POST /motoboy/m1/remove": () => jsonResponse(204),
      "POST /motoboy/m2/remove": () => jsonResponse(204),
      "GET /motoboy/store": () => (refreshes.shift() ?? secondRefresh).promise,
    });
    await confirmRemoval("João Silva");
    await waitFor(() => {
      expect(within(card()).queryByText("João Silva")).toBeNull();
    });
    await waitFor(() => {
      expect(within(rowOf("Rafa Lima")).getByRole("button", { name: "Remover" })).toBeEnabled();
    });
    await confirmRemoval("Rafa Lima");
    await waitFor(() => {
      expect(within(card()).queryByText("Rafa Lima")).toBeNull();
    });

    // Asked before Rafa's removal: the service still listed him then.
    await act(async () => {
      firstRefresh.resolve(jsonResponse(200, [RAFA]));
      await firstRefresh.promise;
    });
    expect(within(card()).queryByText("Rafa Lima")).toBeNull();
    await act(async () => {
      secondRefresh.resolve(jsonResponse(200, [CAIO]));
      await secondRefresh.promise;
    });
    expect(await within(card()).findByText("Caio Reis")).toBeInTheDocument();
  });
});
