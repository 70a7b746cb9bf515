import { fireEvent, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { signIn } from "../../../dispatch/routes/testing/signIn";
import { deferred, jsonResponse } from "../../../test/http";
import {
  duringAnswers,
  orderIdOf,
  settledAnswers,
  withAnswer,
} from "../testing/reconciliationFixtures";
import { renderReconciliation } from "../testing/renderReconciliation";

beforeEach(signIn);

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

function cardIn(section: HTMLElement, reference: string): HTMLElement {
  const found = within(section)
    .getAllByRole("article")
    .find((article) => article.textContent.startsWith(`${reference} `));
  if (found === undefined) throw new Error(`no card for ${reference}`);
  return found;
}

const missingSection = () =>
  screen
    .getByRole("heading", { name: "Entregas com taxa não informada" })
    .closest("section") as HTMLElement;

const missingCard = (reference: string) => cardIn(missingSection(), reference);

/** The numbers of the missing-fee cards, in order. */
const missingReferences = () =>
  within(missingSection())
    .getAllByRole("article")
    .map((article) => article.textContent.split(" ")[0]);

const storeCard = (reference: string) =>
  cardIn(
    screen
      .getByRole("button", { name: /Taxas informadas pela loja/ })
      .closest("section") as HTMLElement,
    reference,
  );

const type = (card: HTMLElement, digits: string) => {
  fireEvent.change(within(card).getByRole("textbox", { name: "Taxa de entrega" }), {
    target: { value: digits },
  });
};

/** The evening once M8's fee was informed: it leaves the missing fees. */
const m8Informed = withAnswer(duringAnswers, "missingFees", (list) =>
  (list as { displayId: string }[]).filter((entry) => entry.displayId !== "M8"),
);

describe("missing fees", () => {
  it("asks for each fee, and offers no waiver for an order cancelled on the street", async () => {
    await renderReconciliation(duringAnswers);
    expect(
      screen.getByText(
        "Informe o valor ou marque como “Isenta”. O turno só pode ser fechado depois disso.",
      ),
    ).toBeInTheDocument();
    const m8 = missingCard("#M8");
    expect(m8).toHaveTextContent(
      "#M8 Rua das Acácias, 45Jardim das Nações · Bruno LimaTaxa não informada",
    );
    expect(within(m8).getByRole("button", { name: "Isenta" })).toBeInTheDocument();
    expect(within(m8).queryByRole("button", { name: "Voltar para não informada" })).toBeNull();
    const m11 = missingCard("#M11");
    expect(m11).toHaveTextContent(
      "Jardim das Nações · Bruno Lima · cancelado em rota, taxa a pagar",
    );
    expect(within(m11).queryByRole("button", { name: "Isenta" })).toBeNull();
    expect(within(m11).getByRole("button", { name: "Informar" })).toBeInTheDocument();
  });

  it("refuses a fee of zero without asking the service", async () => {
    const { network } = await renderReconciliation(duringAnswers);
    const m8 = missingCard("#M8");
    type(m8, "0");
    expect(within(m8).getByRole("textbox", { name: "Taxa de entrega" })).toHaveValue("0,00");
    fireEvent.click(within(m8).getByRole("button", { name: "Informar" }));
    expect(within(m8).getByRole("alert")).toHaveTextContent(
      "Informe a taxa (ex.: 7,50) ou marque “Isenta”.",
    );
    expect(network.requests).toEqual([]);
  });

  it("informs a fee with Enter, locks the form while it is sent, then shows the reloaded list", async () => {
    const answer = deferred<Response>();
    const { shift, writes, reloads } = await renderReconciliation(
      duringAnswers,
      () => answer.promise,
    );
    const m8 = missingCard("#M8");
    type(m8, "750");
    fireEvent.keyDown(within(m8).getByRole("textbox", { name: "Taxa de entrega" }), {
      key: "Enter",
    });
    for (const control of [
      within(m8).getByRole("textbox", { name: "Taxa de entrega" }),
      ...within(m8).getAllByRole("button"),
    ]) {
      expect(control).toBeDisabled();
    }
    shift.answers = m8Informed;
    answer.resolve(jsonResponse(204));
    await waitFor(() => {
      expect(missingReferences()).toEqual(["#M11", "#M12"]);
    });
    expect(reloads.count).toBe(1);
    expect(writes()).toEqual([
      [
        "PATCH",
        `/order/${orderIdOf(duringAnswers, "M8")}/fee`,
        { deliveryFee: 7.5, feeWaived: false },
      ],
    ]);
  });

  it("waives a fee with a fee of zero", async () => {
    const { shift, writes } = await renderReconciliation(duringAnswers);
    shift.answers = m8Informed;
    fireEvent.click(within(missingCard("#M8")).getByRole("button", { name: "Isenta" }));
    await waitFor(() => {
      expect(missingReferences()).toEqual(["#M11", "#M12"]);
    });
    expect(writes()).toEqual([
      [
        "PATCH",
        `/order/${orderIdOf(duringAnswers, "M8")}/fee`,
        { deliveryFee: 0, feeWaived: true },
      ],
    ]);
  });

  it.each([
    [
      "the service's reason",
      jsonResponse(409, { message: "Só entregas feitas pelos motoboys da loja têm taxa." }),
      "Só entregas feitas pelos motoboys da loja têm taxa.",
    ],
    ["its own sentence without one", jsonResponse(500, {}), "Não foi possível informar a taxa."],
  ])(
    "shows a failure under the form with %s, without the notice",
    async (_case, response, text) => {
      const { reloads } = await renderReconciliation(duringAnswers, () => response);
      const m8 = missingCard("#M8");
      type(m8, "500");
      fireEvent.click(within(m8).getByRole("button", { name: "Informar" }));
      expect(await within(m8).findByRole("alert")).toHaveTextContent(text);
      expect(within(m8).getByRole("button", { name: "Informar" })).toBeEnabled();
      expect(screen.queryByRole("dialog", { name: "A Conferência não foi atualizada" })).toBeNull();
      expect(reloads.count).toBe(0);
    },
  );
});

describe("fees the store informed", () => {
  it("stays closed until opened, then lists each fee or its waiver", async () => {
    await renderReconciliation(duringAnswers);
    const disclosure = screen.getByRole("button", { name: "Taxas informadas pela loja (2)" });
    expect(disclosure).toHaveAttribute("aria-expanded", "false");
    const section = disclosure.closest("section") as HTMLElement;
    expect(within(section).queryAllByRole("article")).toEqual([]);
    fireEvent.click(disclosure);
    expect(disclosure).toHaveAttribute("aria-expanded", "true");
    expect(storeCard("#M4")).toHaveTextContent(
      "#M4 Avenida Tiradentes, 900Estiva · Ana SouzaR$ 9,00Corrigir",
    );
    expect(storeCard("#M7")).toHaveTextContent("Bruno LimaIsentaCorrigir");
  });

  it("corrects a fee in a form that can also clear it, and hides the form once saved", async () => {
    const { writes } = await renderReconciliation(duringAnswers);
    fireEvent.click(screen.getByRole("button", { name: /Taxas informadas pela loja/ }));
    const m4 = storeCard("#M4");
    fireEvent.click(within(m4).getByRole("button", { name: "Corrigir" }));
    fireEvent.click(within(m4).getByRole("button", { name: "Cancelar" }));
    expect(within(m4).queryByRole("textbox")).toBeNull();
    fireEvent.click(within(m4).getByRole("button", { name: "Corrigir" }));
    expect(within(m4).getByRole("button", { name: "Isenta" })).toBeInTheDocument();
    fireEvent.click(within(m4).getByRole("button", { name: "Voltar para não informada" }));
    await waitFor(() => {
      expect(within(storeCard("#M4")).queryByRole("textbox")).toBeNull();
    });
    expect(within(storeCard("#M4")).getByRole("button", { name: "Corrigir" })).toBeInTheDocument();
    expect(writes()).toEqual([
      ["DELETE", `/order/${orderIdOf(duringAnswers, "M4")}/fee`, undefined],
    ]);
  });

  it("keeps the correction open with its error when the service refuses it", async () => {
    await renderReconciliation(settledAnswers, () =>
      jsonResponse(409, { message: "Turno fechado." }),
    );
    fireEvent.click(screen.getByRole("button", { name: "Taxas informadas pela loja (5)" }));
    const m11 = storeCard("#M11");
    expect(m11).toHaveTextContent("Bruno Lima · cancelado em rota, taxa a pagar");
    fireEvent.click(within(m11).getByRole("button", { name: "Corrigir" }));
    expect(within(m11).queryByRole("button", { name: "Isenta" })).toBeNull();
    type(m11, "800");
    fireEvent.click(within(m11).getByRole("button", { name: "Informar" }));
    expect(await within(m11).findByRole("alert")).toHaveTextContent("Turno fechado.");
    expect(within(m11).getByRole("textbox", { name: "Taxa de entrega" })).toHaveValue("8,00");
  });
});
