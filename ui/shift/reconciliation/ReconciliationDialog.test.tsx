import { fireEvent, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { signIn } from "../../dispatch/routes/testing/signIn";
import { supportTrail } from "../../frame/supportTrail";
import { deferred, jsonResponse } from "../../test/http";
import type { ShiftAnswers } from "./testing/playReconciliationEvening";
import {
  duringAnswers,
  money,
  orderIdOf,
  settledAnswers,
  withAnswer,
  withOrderChanged,
} from "./testing/reconciliationFixtures";
import { renderReconciliation } from "./testing/renderReconciliation";

beforeEach(signIn);

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

const dialog = () => screen.getByRole("dialog", { name: "Conferência de valores" });
const courierCard = (name: string) => screen.getByRole("article", { name });
const pillsOf = (name: string) =>
  [...courierCard(name).querySelectorAll(".recon-card__pills .recon-pill")].map(
    (pill) => pill.textContent,
  );
/** The box of the order numbered `displayId`. */
const box = (displayId: string) =>
  screen.getByRole("checkbox", { name: new RegExp(`^#${displayId} `) });

describe("ReconciliationDialog", () => {
  it("shows the sections in order, each only with entries, and records its opening", async () => {
    const opened = vi.spyOn(supportTrail, "window");
    await renderReconciliation(duringAnswers);
    expect(opened).toHaveBeenCalledWith("Conferência de valores");
    expect(dialog()).toHaveTextContent("Marque o que cada motoboy já repassou à loja.");
    const inOrder = [
      screen.getByRole("heading", { name: "Entregas com taxa não informada" }),
      screen.getByRole("button", { name: "Taxas informadas pela loja (2)" }),
      courierCard("Ana Souza"),
      courierCard("Bruno Lima"),
      courierCard("Carla Dias"),
      screen.getByRole("heading", { name: "Entregas canceladas em rota" }),
      screen.getByRole("heading", { name: "Entregas com ocorrência" }),
    ];
    for (const [index, element] of inOrder.slice(1).entries()) {
      const before = inOrder[index] as HTMLElement;
      expect(
        before.compareDocumentPosition(element) & Node.DOCUMENT_POSITION_FOLLOWING,
      ).toBeTruthy();
    }
    expect(screen.getByRole("button", { name: "Fechar" })).toBeInTheDocument();
  });

  it("says there is nothing to receive and leaves out the empty sections", async () => {
    const empty: ShiftAnswers = {
      ...withAnswer(settledAnswers, "routes", () => []),
      orders: [],
      pendingCancellations: [],
      shiftProblems: { problems: [] },
    };
    await renderReconciliation(empty);
    expect(dialog()).toHaveTextContent("Nenhum valor a receber neste turno.");
    for (const heading of [
      "Entregas com taxa não informada",
      "Entregas canceladas em rota",
      "Entregas com ocorrência",
    ]) {
      expect(screen.queryByRole("heading", { name: heading })).toBeNull();
    }
    expect(screen.queryByRole("button", { name: /Taxas informadas pela loja/ })).toBeNull();
  });

  it("waits for the console's connection before recording anything, reading stays open", async () => {
    const { writes, setConnected } = await renderReconciliation(duringAnswers, undefined, {
      connected: false,
    });
    fireEvent.click(screen.getByRole("button", { name: "Taxas informadas pela loja (2)" }));
    fireEvent.click(screen.getAllByRole("button", { name: "Corrigir" })[0] as HTMLElement);
    const writeControls = () => [
      ...screen.getAllByRole("checkbox"),
      ...screen.getAllByRole("textbox", { name: "Taxa de entrega" }),
      ...["Informar", "Isenta", "Voltar para não informada", "Pagar a taxa", "Não pagar"].flatMap(
        (name) => screen.getAllByRole("button", { name }),
      ),
      ...screen.getAllByRole("button", { name: "Pagar taxa" }),
    ];
    expect(screen.getByRole("status")).toHaveTextContent(
      /^Sem conexão com o servidor\. Os pedidos continuam visíveis/,
    );
    for (const control of writeControls()) expect(control).toBeDisabled();
    for (const name of ["Fechar", "Cancelar", "Ver foto"]) {
      for (const button of screen.getAllByRole("button", { name })) expect(button).toBeEnabled();
    }
    // Pressed as a user would: a disabled control takes no press.
    const user = userEvent.setup();
    await user.click(box("M1"));
    await user.click(
      within(screen.getByRole("article", { name: "#M10" })).getByRole("button", {
        name: "Não pagar",
      }),
    );
    expect(writes()).toEqual([]);

    setConnected(true);
    expect(screen.queryByRole("status")).toBeNull();
    for (const control of writeControls()) expect(control).toBeEnabled();
  });

  it("closes with Fechar and with Escape", async () => {
    const { onClose } = await renderReconciliation(settledAnswers);
    fireEvent.click(screen.getByRole("button", { name: "Fechar" }));
    fireEvent.keyDown(document, { key: "Escape" });
    expect(onClose).toHaveBeenCalledTimes(2);
  });
});

describe("collections", () => {
  it("draws each courier's rows: boxes, groups with their totals, chips", async () => {
    await renderReconciliation(duringAnswers);
    expect(pillsOf("Ana Souza")).toEqual([money("Deve R$ 70,00"), "2 comprovantes"]);
    expect(pillsOf("Carla Dias")).toEqual(["Conferido"]);
    const [anaGroup, brunoGroup] = screen.getAllByRole("group", {
      name: "Pedidos da mesma entrega",
    });
    expect(anaGroup).toHaveTextContent("2 pedidos · mesmo endereço");
    expect(anaGroup).toHaveTextContent("Total do grupo Dinheiro R$ 20,00 · Pix R$ 30,00");
    expect(within(anaGroup as HTMLElement).getAllByRole("checkbox")).toHaveLength(2);
    expect(brunoGroup).toHaveTextContent(
      "Total do grupo Cartão R$ 18,00 · Forma não informada R$ 22,00",
    );
    const m1 = box("M1").closest(".recon-row") as HTMLElement;
    expect(m1).toHaveTextContent(
      "#M1 Praça Dom Epaminondas, 60Troco para R$ 50,00Valor total R$ 42,00Troco R$ 8,00",
    );
    expect(box("M13")).toBeChecked();
    expect(box("M13").closest(".recon-row")).toHaveClass("recon-row--collected");
    expect(screen.queryByRole("checkbox", { name: /^#M15 / })).toBeNull();
  });

  it("ticks an amount, locks its box until the data is read again, then shows the new state", async () => {
    const start = withOrderChanged(settledAnswers, "M13", { collectedAt: null });
    const answer = deferred<Response>();
    const { shift, reloads, writes } = await renderReconciliation(start, () => answer.promise);
    expect(pillsOf("Carla Dias")).toEqual([money("Deve R$ 20,00")]);

    fireEvent.click(box("M13"));
    expect(box("M13")).toBeDisabled();
    shift.answers = settledAnswers;
    answer.resolve(jsonResponse(204));
    await waitFor(() => {
      expect(pillsOf("Carla Dias")).toEqual(["Conferido"]);
    });
    expect(box("M13")).toBeEnabled();
    expect(reloads.count).toBe(1);
    expect(writes()).toEqual([
      ["PATCH", `/order/${orderIdOf(start, "M13")}/collected`, { collected: true }],
    ]);
  });

  it("unticks an amount: the pill comes back from the reloaded data", async () => {
    const { shift, writes } = await renderReconciliation(settledAnswers);
    shift.answers = withOrderChanged(settledAnswers, "M14", { collectedAt: null });
    fireEvent.click(box("M14"));
    await waitFor(() => {
      expect(pillsOf("Carla Dias")).toEqual(["1 comprovante"]);
    });
    expect(writes()).toEqual([
      ["PATCH", `/order/${orderIdOf(settledAnswers, "M14")}/collected`, { collected: false }],
    ]);
  });

  it.each([
    [
      "the service's reason",
      jsonResponse(409, { message: "Este pedido não tem valor a receber." }),
      "Este pedido não tem valor a receber.",
    ],
    [
      "its own sentence without one",
      jsonResponse(500, {}),
      "Não foi possível marcar o valor como recebido.",
    ],
  ])("reports a failed mark in the dashboard's notice with %s", async (_case, response, text) => {
    const { reloads } = await renderReconciliation(duringAnswers, () => response);
    fireEvent.click(box("M1"));
    const notice = await screen.findByRole("dialog", { name: "A Conferência não foi atualizada" });
    expect(notice).toHaveTextContent(text);
    expect(reloads.count).toBe(1);
    expect(box("M1")).not.toBeChecked();
    fireEvent.click(within(notice).getByRole("button", { name: "Fechar" }));
    await waitFor(() => {
      expect(screen.queryByRole("dialog", { name: "A Conferência não foi atualizada" })).toBeNull();
    });
    expect(box("M1")).toBeEnabled();
  });

  it("leaves Escape to the notice above it", async () => {
    const { onClose } = await renderReconciliation(duringAnswers, () => jsonResponse(500, {}));
    fireEvent.click(box("M1"));
    await screen.findByRole("dialog", { name: "A Conferência não foi atualizada" });
    fireEvent.keyDown(document, { key: "Escape" });
    await waitFor(() => {
      expect(screen.queryByRole("dialog", { name: "A Conferência não foi atualizada" })).toBeNull();
    });
    expect(onClose).not.toHaveBeenCalled();
  });
});

describe("cancelled on a route", () => {
  const card = (reference: string) => {
    const section = screen
      .getByRole("heading", { name: "Entregas canceladas em rota" })
      .closest("section") as HTMLElement;
    const found = within(section)
      .getAllByRole("article")
      .find((article) => article.textContent.includes(reference));
    if (found === undefined) throw new Error(`no card for ${reference}`);
    return found;
  };

  it("shows the fee, the inherited-fee notice and the suggested choice", async () => {
    await renderReconciliation(duringAnswers);
    const m10 = card("#M10");
    expect(m10).toHaveTextContent("#M10 Rua Carneiro de Souza, 250Centro · Bruno LimaR$ 5,00");
    expect(m10).toHaveTextContent(
      "A taxa deste endereço já ficou com o pedido #M9; pagar esta também seria pagar duas taxas ao motoboy. Sugestão: “Não pagar”.",
    );
    expect(within(m10).getByRole("button", { name: "Não pagar" })).toHaveClass(
      "recon-decision--suggested",
    );
    const m11 = card("#M11");
    expect(m11).toHaveTextContent("Taxa não informada");
    expect(within(m11).getByRole("button", { name: "Não pagar" })).not.toHaveClass(
      "recon-decision--suggested",
    );
  });

  it("records a decision, and sends the chosen one again when pressed again", async () => {
    const decided = withAnswer(duringAnswers, "pendingCancellations", (list) =>
      (list as Record<string, unknown>[]).map((entry) =>
        entry.displayId === "M10" ? { ...entry, payFee: false } : entry,
      ),
    );
    const { shift, writes, reloads } = await renderReconciliation(duringAnswers);
    shift.answers = decided;
    fireEvent.click(within(card("#M10")).getByRole("button", { name: "Não pagar" }));
    expect(within(card("#M10")).getByRole("button", { name: "Não pagar" })).toBeDisabled();
    await waitFor(() => {
      expect(within(card("#M10")).getByRole("button", { name: "Não pagar" })).toHaveAttribute(
        "aria-pressed",
        "true",
      );
    });
    fireEvent.click(within(card("#M10")).getByRole("button", { name: "Não pagar" }));
    await waitFor(() => {
      expect(reloads.count).toBe(2);
    });
    const decision = [
      "PATCH",
      `/shift/${duringAnswers.shiftId}/cancellations`,
      { decisions: [{ orderId: orderIdOf(duringAnswers, "M10"), payFee: false }] },
    ];
    expect(writes()).toEqual([decision, decision]);
  });

  it.each([
    [
      "the service's reason",
      jsonResponse(404, { message: "Cancelamento em rota não encontrado neste turno." }),
      "Cancelamento em rota não encontrado neste turno.",
    ],
    [
      "its own sentence without one",
      jsonResponse(500, {}),
      "Não foi possível registrar a decisão.",
    ],
  ])(
    "reports a failed decision in the dashboard's notice with %s",
    async (_case, response, text) => {
      const { reloads } = await renderReconciliation(duringAnswers, () => response);
      fireEvent.click(within(card("#M11")).getByRole("button", { name: "Pagar a taxa" }));
      const notice = await screen.findByRole("dialog", {
        name: "A Conferência não foi atualizada",
      });
      expect(notice).toHaveTextContent(text);
      expect(reloads.count).toBe(1);
    },
  );
});
