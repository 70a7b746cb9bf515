import { describe, expect, it } from "vitest";
import { courierPills } from "./collections/collectionTexts";
import { reconciliationInputs, reconciliationPending } from "./reconciliationInputs";
import {
  dashboardDataOf,
  duringAnswers,
  money,
  settledAnswers,
  withAnswer,
  withOrderChanged,
} from "./testing/reconciliationFixtures";
import type { ShiftAnswers } from "./testing/playReconciliationEvening";

const NONE = new Set<string>();

async function inputsOf(answers: ShiftAnswers, gone: ReadonlySet<string> = NONE) {
  return reconciliationInputs(await dashboardDataOf(answers), gone);
}

async function pillsOf(answers: ShiftAnswers) {
  const { collections } = await inputsOf(answers);
  return Object.fromEntries(
    collections.map((courier) => [courier.name, courierPills(courier.orders).map((p) => p.text)]),
  );
}

const noOpenProblems = (answers: ShiftAnswers) =>
  withAnswer(answers, "openProblems", () => ({ problems: [] }));

describe("the evening's collections, as the service answered them", () => {
  it("lists each courier's amounts in route order, leaving out paid, cancelled and held orders", async () => {
    const { collections } = await inputsOf(duringAnswers);
    expect(
      collections.map((courier) => [courier.name, courier.orders.map((o) => o.displayId)]),
    ).toEqual([
      // M5 was paid online; M6 came back after its problem.
      ["Ana Souza", ["M1", "M2", "M3", "M4"]],
      // M10 and M11 were cancelled on the street.
      ["Bruno Lima", ["M7", "M8", "M9", "4901", "4902"]],
      // M15 is under Carla's open problem.
      ["Carla Dias", ["M13", "M14"]],
    ]);
    const ana = collections[0]?.orders ?? [];
    expect(ana.map((o) => [o.label, o.amount, o.cash, o.collected])).toEqual([
      ["Praça Dom Epaminondas, 60", 42, true, false],
      ["Rua Duque de Caxias, 300", 30, false, false],
      ["Rua Duque de Caxias, 300", 20, true, false],
      ["Avenida Tiradentes, 900", 25, false, false],
    ]);
  });

  it.each([
    [
      "during the evening",
      duringAnswers,
      {
        "Ana Souza": [money("Deve R$ 70,00"), "2 comprovantes"],
        "Bruno Lima": [money("Deve R$ 63,00"), "3 comprovantes"],
        "Carla Dias": ["Conferido"],
      },
    ],
    [
      "once everything was handed over",
      settledAnswers,
      {
        "Ana Souza": ["Conferido"],
        "Bruno Lima": ["Conferido"],
        "Carla Dias": ["Conferido"],
      },
    ],
    [
      "with M13 (cash) unticked again",
      withOrderChanged(settledAnswers, "M13", { collectedAt: null }),
      {
        "Ana Souza": ["Conferido"],
        "Bruno Lima": ["Conferido"],
        "Carla Dias": [money("Deve R$ 20,00")],
      },
    ],
    [
      "with M14 (credit) unticked again",
      withOrderChanged(settledAnswers, "M14", { collectedAt: null }),
      { "Ana Souza": ["Conferido"], "Bruno Lima": ["Conferido"], "Carla Dias": ["1 comprovante"] },
    ],
    [
      "with M1 (R$ 42,00, change for R$ 50,00) unticked: the courier holds the customer's note",
      withOrderChanged(settledAnswers, "M1", { collectedAt: null }),
      {
        "Ana Souza": [money("Deve R$ 50,00")],
        "Bruno Lima": ["Conferido"],
        "Carla Dias": ["Conferido"],
      },
    ],
    [
      "with M1 unticked and paid without change",
      withOrderChanged(settledAnswers, "M1", { collectedAt: null, changeFor: null }),
      {
        "Ana Souza": [money("Deve R$ 42,00")],
        "Bruno Lima": ["Conferido"],
        "Carla Dias": ["Conferido"],
      },
    ],
    [
      "after Carla's problem ended with M15 (Pix) still to hand over",
      noOpenProblems(settledAnswers),
      { "Ana Souza": ["Conferido"], "Bruno Lima": ["Conferido"], "Carla Dias": ["1 comprovante"] },
    ],
  ])("courier pills %s", async (_case, answers, pills) => {
    expect(await pillsOf(answers)).toEqual(pills);
  });

  it("takes M15 in only once Carla's problem is no longer open", async () => {
    const held = await inputsOf(duringAnswers);
    const ended = await inputsOf(noOpenProblems(duringAnswers));
    const carla = (inputs: typeof held) =>
      inputs.collections.find((c) => c.name === "Carla Dias")?.orders.map((o) => o.displayId);
    expect(carla(held)).toEqual(["M13", "M14"]);
    expect(carla(ended)).toEqual(["M13", "M14", "M15"]);
  });

  it("drops a courier whose only amount is under an open problem", async () => {
    const onlyM15 = withOrderChanged(
      withOrderChanged(duringAnswers, "M13", { amountToCollect: null }),
      "M14",
      { amountToCollect: "0.00" },
    );
    const { collections } = await inputsOf(onlyM15);
    expect(collections.map((courier) => courier.name)).toEqual(["Ana Souza", "Bruno Lima"]);
  });
});

describe("the other reconciliation lists", () => {
  it("reads the cancellations, the missing fees, the store's fees and the shift's problems", async () => {
    const during = await inputsOf(duringAnswers);
    expect(during.pendingCancellations.map((c) => [c.displayId, c.payFee])).toEqual([
      ["M10", null],
      ["M11", null],
    ]);
    expect(during.missingFees.map((f) => [f.displayId, f.cancelled])).toEqual([
      ["M8", false],
      ["M11", true],
      ["M12", false],
    ]);
    expect(during.storeSetFees.map((f) => [f.displayId, f.motoboyName, f.fee, f.waived])).toEqual([
      ["M4", "Ana Souza", 9, false],
      ["M7", "Bruno Lima", 0, true],
    ]);
    expect(during.returnedProblems.map((p) => p.orders[0]?.displayId)).toEqual([
      "M6",
      "M12",
      "M15",
    ]);
  });

  it("names the courier of a store-set fee by its route, then by the cancellation, else —", async () => {
    const settled = await inputsOf(settledAnswers);
    expect(
      settled.storeSetFees.map((f) => [f.displayId, f.motoboyName, f.cancelled, f.fee]),
    ).toEqual([
      ["M4", "Ana Souza", false, 9],
      ["M7", "Bruno Lima", false, 0],
      ["M8", "Bruno Lima", false, 6.5],
      // Still listed on Bruno's route after its cancellation.
      ["M11", "Bruno Lima", true, 7.5],
      // Back in the pending list after its failed trip: no route, not cancelled.
      ["M12", "—", false, 8.5],
    ]);
    const offRoute = withAnswer(settledAnswers, "routes", (routes) =>
      (routes as { routeOrders: { order: { displayId: string } }[] }[]).map((route) => ({
        ...route,
        routeOrders: route.routeOrders.filter((entry) => entry.order.displayId !== "M11"),
      })),
    );
    const m11 = (await inputsOf(offRoute)).storeSetFees.find((f) => f.displayId === "M11");
    expect(m11?.motoboyName).toBe("Bruno Lima");
  });

  it("shows a problem photo the viewer found deleted as no photo", async () => {
    const { returnedProblems } = await inputsOf(duringAnswers);
    const withPhoto = returnedProblems.find((problem) => problem.hasPhoto);
    expect(withPhoto?.orders[0]?.displayId).toBe("M6");
    const gone = await inputsOf(duringAnswers, new Set([withPhoto?.id ?? ""]));
    expect(gone.returnedProblems.some((problem) => problem.hasPhoto)).toBe(false);
  });
});

describe("has pending reconciliation (the header's green dot)", () => {
  it.each([
    ["during the evening", duringAnswers, true],
    ["once everything is settled", settledAnswers, false],
    [
      "with one amount unticked",
      withOrderChanged(settledAnswers, "M9", { collectedAt: null }),
      true,
    ],
    [
      "with an amount only under an open problem",
      withOrderChanged(settledAnswers, "M15", { collectedAt: null }),
      false,
    ],
    [
      "with a cancellation undecided",
      withAnswer(settledAnswers, "pendingCancellations", (list) =>
        (list as Record<string, unknown>[]).map((entry, index) =>
          index === 0 ? { ...entry, payFee: null } : entry,
        ),
      ),
      true,
    ],
    [
      "with a missing fee left",
      withAnswer(settledAnswers, "missingFees", () => duringAnswers.missingFees),
      true,
    ],
    [
      "with the missing fees unreadable (counted as none)",
      withAnswer(settledAnswers, "missingFees", () => [{ displayId: "M8" }]),
      false,
    ],
  ])("%s: %s", async (_case, answers, pending) => {
    expect(reconciliationPending(await dashboardDataOf(answers))).toBe(pending);
  });
});
