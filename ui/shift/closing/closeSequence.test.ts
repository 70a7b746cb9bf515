import { describe, expect, it } from "vitest";
import type { DeliveryProblem } from "../../dispatch/records/types";
import type { MissingFee } from "../reconciliation/fees/feeRecords";
import {
  CLOSING_NOTICE,
  cancellationDecisions,
  closeConfirmation,
  everyCancellationDecided,
  heldOrdersNotice,
  missingFeeRefusal,
  openProblemRefusal,
  pendingUnitCount,
  problemFeeLines,
  undecidedCancellations,
  undispatchedRefusal,
  zeroRateQuestion,
} from "./closeSequence";

const problem = (orders: DeliveryProblem["orders"]) => ({ orders });
const route = (courierName: string | null) => ({
  hasCourier: courierName !== null,
  courierName: courierName ?? "Sem motoboy",
});
const missing = (fields: Partial<MissingFee>): MissingFee => ({
  orderId: "o1",
  displayId: null,
  streetName: "",
  streetNumber: "",
  neighborhood: "",
  motoboyName: "Ana",
  cancelled: false,
  ...fields,
});

describe("open delivery problems", () => {
  it.each([
    [[], null],
    [
      [problem([{ id: "o1", displayId: "12" }])],
      "1 entrega com problema aberto (#12). Para fechar o turno, o motoboy precisa voltar com o pedido pelo app, ou tire o pedido da rota em “Alterar rota”.",
    ],
    [
      [
        problem([
          { id: "o1", displayId: "12" },
          { id: "o2", displayId: null },
        ]),
        problem([]),
      ],
      "3 entregas com problema aberto (#12, pedido sem número, pedido sem número). Para fechar o turno, o motoboy precisa voltar com o pedido pelo app, ou tire o pedido da rota em “Alterar rota”.",
    ],
  ])("refuse with the entries of every open problem", (problems, message) => {
    const options = openProblemRefusal(problems);
    if (message === null) {
      expect(options).toBeNull();
      return;
    }
    expect(options).toMatchObject({
      title: "Turno ainda não pode ser fechado",
      message,
      confirmLabel: "Fechar",
      confirmDisabled: true,
      tone: "danger",
    });
  });
});

describe("routes not dispatched", () => {
  it.each([
    [[], null],
    [[route("Ana"), route("Ana")], ["A rota de Ana ainda não foi despachada"]],
    [[route(null)], ["Uma rota sem motoboy ainda não foi despachada"]],
    [
      [route("Bia"), route(null), route(null), route(null), route("Ana")],
      [
        "A rota de Bia ainda não foi despachada",
        "A rota de Ana ainda não foi despachada",
        "3 rotas sem motoboy ainda não foram despachadas",
      ],
    ],
  ])("one line per courier, one count for routes without one", (routes, lines) => {
    const options = undispatchedRefusal(routes);
    if (lines === null) {
      expect(options).toBeNull();
      return;
    }
    expect(options).toMatchObject({
      lines,
      message: "Desfaça ou despache a rota antes de fechar o turno.",
      confirmDisabled: true,
      tone: "danger",
    });
  });
});

describe("missing fees", () => {
  it("passes with none", () => {
    expect(missingFeeRefusal([])).toBeNull();
  });

  it("names the order, else its address, else no number, with the courier", () => {
    const options = missingFeeRefusal([
      missing({ displayId: "40" }),
      missing({ streetName: "Rua X", streetNumber: "10", motoboyName: "Bia" }),
      missing({ motoboyName: "—" }),
    ]);
    expect(options).toMatchObject({
      title: "Turno ainda não pode ser fechado",
      lines: ["#40 · Ana", "Rua X, 10 · Bia", "Pedido sem número · —"],
      message:
        "Estas entregas estão com a taxa não informada. Informe o valor ou marque como “Isenta” na Conferência.",
      confirmLabel: "Abrir Conferência",
      cancelLabel: "Voltar",
      tone: "danger",
    });
    expect(options?.confirmDisabled).toBeUndefined();
  });

  it("speaks of one delivery when one fee is missing", () => {
    expect(missingFeeRefusal([missing({ displayId: "1" })])?.message).toBe(
      "Esta entrega está com a taxa não informada. Informe o valor ou marque como “Isenta” na Conferência.",
    );
  });
});

describe("fees of failed deliveries", () => {
  const fee = (feeAmount: number | null, payFee: boolean) => ({ feeAmount, payFee });
  it.each([
    [[fee(0, true), fee(null, false)], []],
    [[fee(5, true)], ["1 taxa de entrega com ocorrência será paga."]],
    [
      [fee(5, true), fee(6, true), fee(5, false)],
      [
        "2 taxas de entregas com ocorrência serão pagas.",
        "1 taxa de entrega com ocorrência não será paga.",
      ],
    ],
    [[fee(5, false), fee(7, false)], ["2 taxas de entregas com ocorrência não serão pagas."]],
  ])("count only fees above zero", (problems, lines) => {
    expect(problemFeeLines(problems)).toEqual(lines);
  });
});

describe("held orders", () => {
  it.each([
    [0, 0, null],
    [1, 0, ["1 pedido recebido com o turno fechado, aguardando decisão"]],
    [
      2,
      1,
      [
        "2 pedidos recebidos com o turno fechado, aguardando decisão",
        "1 pedido agendado aguardando o horário",
      ],
    ],
    [0, 3, ["3 pedidos agendados aguardando o horário"]],
  ])("%i needing a decision, %i scheduled", (needing, scheduled, lines) => {
    const options = heldOrdersNotice(needing, scheduled);
    if (lines === null) {
      expect(options).toBeNull();
      return;
    }
    expect(options).toMatchObject({
      title: "Pedidos do iFood que ainda não entraram no painel",
      lines,
      highlight: CLOSING_NOTICE,
      informative: true,
      confirmLabel: "Continuar",
    });
  });
});

describe("the closing confirmation", () => {
  it("lists pending units and couriers out, and warns in the danger tone", () => {
    const options = closeConfirmation({
      pendingUnits: 2,
      dispatchedRoutes: [route("Ana"), route("Ana")],
      feeLines: ["1 taxa de entrega com ocorrência será paga."],
      noticeShown: false,
    });
    expect(options).toEqual({
      title: "Fechar turno?",
      lines: [
        "2 entregas pendentes sem rota",
        "Ana ainda está em rota. A rota continua visível no app.",
        "1 taxa de entrega com ocorrência será paga.",
      ],
      message: "As entregas sem rota não entram no relatório.",
      highlight: CLOSING_NOTICE,
      confirmLabel: "Fechar mesmo assim",
      tone: "danger",
    });
  });

  it("with only couriers out, closes in the default tone", () => {
    const options = closeConfirmation({
      pendingUnits: 0,
      dispatchedRoutes: [route("Bia"), route(null)],
      feeLines: [],
      noticeShown: false,
    });
    expect(options).toMatchObject({
      lines: ["Bia ainda está em rota. A rota continua visível no app."],
      message: "As entregas em rota entram no relatório.",
      confirmLabel: "Fechar turno",
    });
    expect(options.tone).toBeUndefined();
  });

  it("with nothing pending has no lines and says the report will be made", () => {
    expect(
      closeConfirmation({
        pendingUnits: 0,
        dispatchedRoutes: [],
        feeLines: [],
        noticeShown: false,
      }),
    ).toEqual({
      title: "Fechar turno?",
      message: "O turno será fechado e o relatório final, gerado.",
      highlight: CLOSING_NOTICE,
      confirmLabel: "Fechar turno",
    });
  });

  it.each([
    [1, "1 entrega pendente sem rota"],
    [0, undefined],
  ])("does not repeat the closing notice after the held orders notice", (pendingUnits, first) => {
    const options = closeConfirmation({
      pendingUnits,
      dispatchedRoutes: [],
      feeLines: [],
      noticeShown: true,
    });
    expect(options.highlight).toBeUndefined();
    expect(options.lines?.[0]).toBe(first);
  });
});

describe("pending units", () => {
  const order = (id: string, status: "PENDING" | "CANCELLED", groupId: string | null = null) => ({
    id,
    status,
    groupId,
  });
  it.each([
    [[], 0],
    [[order("a", "PENDING"), order("b", "PENDING", "g"), order("c", "PENDING", "g")], 2],
    // A cancelled card not yet dismissed is no delivery left to make.
    [[order("a", "PENDING"), order("b", "CANCELLED")], 1],
    [[order("a", "CANCELLED", "g"), order("b", "PENDING", "g")], 1],
  ])("count delivery units, leaving cancelled cards out", (orders, count) => {
    expect(pendingUnitCount(orders)).toBe(count);
  });
});

describe("daily rates", () => {
  it.each([
    [[{ name: "Ana", dailyRate: 50 }], null],
    [
      [
        { name: "Ana", dailyRate: 0 },
        { name: "Bia", dailyRate: 40 },
      ],
      "Fechar com diária zero?",
    ],
    [
      [
        { name: "Ana", dailyRate: 0 },
        { name: "Bia", dailyRate: 0 },
      ],
      "Fechar com diárias zero?",
    ],
  ])("ask again only about rates of exactly zero", (rates, title) => {
    const options = zeroRateQuestion(rates);
    if (title === null) {
      expect(options).toBeNull();
      return;
    }
    expect(options).toMatchObject({
      title,
      message:
        "É possível fechar o turno assim. Se não for o caso, lance um ajuste para o motoboy antes de fechar.",
      confirmLabel: "Fechar mesmo assim",
      cancelLabel: "Voltar",
    });
    expect(options?.lines?.[0]).toBe("Ana está com diária R$\u00a00,00");
  });
});

describe("cancellations on the street", () => {
  const entry = (orderId: string, payFee: boolean | null) => ({ orderId, payFee });
  it("keeps only the undecided, and sends every listed order with a decision", () => {
    const entries = [entry("a", null), entry("b", true), entry("c", null)];
    const undecided = undecidedCancellations(entries as never);
    expect(undecided.map((e) => e.orderId)).toEqual(["a", "c"]);
    const decisions = new Map([["a", true]]);
    expect(everyCancellationDecided(undecided, decisions)).toBe(false);
    expect(cancellationDecisions(undecided, decisions)).toEqual([
      { orderId: "a", payFee: true },
      { orderId: "c", payFee: false },
    ]);
    expect(everyCancellationDecided(undecided, new Map([...decisions, ["c", false]]))).toBe(true);
  });
});
