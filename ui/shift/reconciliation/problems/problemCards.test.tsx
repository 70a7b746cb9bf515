import { fireEvent, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { signIn } from "../../../dispatch/routes/testing/signIn";
import { supportTrail } from "../../../frame/supportTrail";
import { deferred, jsonResponse } from "../../../test/http";
import { duringAnswers, problemIdOf, settledAnswers } from "../testing/reconciliationFixtures";
import { renderReconciliation } from "../testing/renderReconciliation";

beforeEach(signIn);

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

function problemCard(reference: string): HTMLElement {
  const section = screen
    .getByRole("heading", { name: "Entregas com ocorrência" })
    .closest("section") as HTMLElement;
  const found = within(section)
    .getAllByRole("article")
    .find((article) => article.textContent.includes(` · ${reference} · `));
  if (found === undefined) throw new Error(`no problem card for ${reference}`);
  return found;
}

const feeButtons = (courier: string) => screen.getByRole("group", { name: `Taxa de ${courier}` });
const pressed = (courier: string) =>
  within(feeButtons(courier))
    .getAllByRole("button")
    .filter((button) => button.getAttribute("aria-pressed") === "true")
    .map((button) => button.textContent);

describe("delivery problems", () => {
  it("shows each problem's line, note, photo and fee buttons only when a fee is at stake", async () => {
    await renderReconciliation(duringAnswers);
    expect(
      screen.getByText(
        "A taxa é paga, a menos que você marque “Não pagar”. É possível alterar até o fechamento do turno.",
      ),
    ).toBeInTheDocument();
    const m6 = problemCard("#M6");
    expect(m6).toHaveTextContent(
      "Ana Souza · #M6 · Cliente não encontrado · taxa R$ 5,00Portão fechado, ninguémVer foto",
    );
    expect(pressed("Ana Souza")).toEqual(["Pagar taxa"]);
    const m12 = problemCard("#M12");
    expect(m12).toHaveTextContent("Bruno Lima · #M12 · Outro · sem taxa");
    expect(within(m12).queryByRole("button")).toBeNull();
    expect(screen.queryByRole("group", { name: "Taxa de Bruno Lima" })).toBeNull();
    expect(within(problemCard("#M15")).queryByRole("button", { name: "Ver foto" })).toBeNull();
  });

  it("ignores the choice already in force, and saves another showing Salvando…", async () => {
    const tap = vi.spyOn(supportTrail, "tap");
    const answer = deferred<Response>();
    const { shift, writes, reloads } = await renderReconciliation(
      duringAnswers,
      () => answer.promise,
    );
    const buttons = () => within(feeButtons("Ana Souza"));
    fireEvent.click(buttons().getByRole("button", { name: "Pagar taxa" }));
    expect(writes()).toEqual([]);
    expect(tap).not.toHaveBeenCalled();

    fireEvent.click(buttons().getByRole("button", { name: "Não pagar" }));
    expect(tap).toHaveBeenCalledWith("Não pagar");
    expect(pressed("Ana Souza")).toEqual(["Salvando…"]);
    for (const button of buttons().getAllByRole("button")) expect(button).toBeDisabled();
    fireEvent.click(buttons().getByRole("button", { name: "Pagar taxa" }));
    expect(writes()).toHaveLength(1);

    shift.answers = settledAnswers;
    answer.resolve(jsonResponse(204));
    await waitFor(() => {
      expect(pressed("Ana Souza")).toEqual(["Não pagar"]);
    });
    expect(buttons().getByRole("button", { name: "Pagar taxa" })).toBeEnabled();
    expect(reloads.count).toBe(1);
    expect(writes()).toEqual([
      ["POST", `/order/delivery-problem/${problemIdOf(duringAnswers, "M6")}/fee`, { pay: false }],
    ]);
  });

  it.each([
    ["the service's reason", jsonResponse(409, { message: "Turno fechado." }), "Turno fechado."],
    [
      "its own sentence without one",
      jsonResponse(500, {}),
      "Não foi possível registrar a decisão. Tente novamente.",
    ],
  ])("shows a failure under the card with %s", async (_case, response, text) => {
    const { reloads } = await renderReconciliation(duringAnswers, () => response);
    fireEvent.click(within(feeButtons("Carla Dias")).getByRole("button", { name: "Não pagar" }));
    expect(await within(problemCard("#M15")).findByRole("alert")).toHaveTextContent(text);
    expect(pressed("Carla Dias")).toEqual(["Pagar taxa"]);
    expect(reloads.count).toBe(0);
    expect(screen.queryByRole("dialog", { name: "A Conferência não foi atualizada" })).toBeNull();
  });

  it("opens the problem photo above the dialog and reports a deleted one", async () => {
    const { network, onPhotoGone, onClose } = await renderReconciliation(duringAnswers, () =>
      jsonResponse(404, { message: "Foto não encontrada." }),
    );
    fireEvent.click(within(problemCard("#M6")).getByRole("button", { name: "Ver foto" }));
    const viewer = screen.getByRole("dialog", { name: "Foto do problema" });
    expect(await within(viewer).findByRole("alert")).toBeInTheDocument();
    expect(network.requests.map((request) => request.path)).toEqual([
      `/order/delivery-problem/${problemIdOf(duringAnswers, "M6")}/photo`,
    ]);
    fireEvent.keyDown(document, { key: "Escape" });
    expect(screen.queryByRole("dialog", { name: "Foto do problema" })).toBeNull();
    expect(onPhotoGone).toHaveBeenCalledWith(problemIdOf(duringAnswers, "M6"));
    expect(onClose).not.toHaveBeenCalled();
  });
});
