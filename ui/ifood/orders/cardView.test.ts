import { describe, expect, it } from "vitest";
import { ActionRegistry } from "../../service/ActionRegistry";
import { CARD_ACTION } from "./actionTexts";
import { ifoodCardView } from "./cardView";
import { EVENING, iso, minutesBefore, orderView } from "./testing/ifoodFixtures";

const idle = new ActionRegistry(() => EVENING);

describe("ifoodCardView", () => {
  it("lists the badges in the card's order", () => {
    const view = ifoodCardView(
      orderView({
        id: "o1",
        fulfillment: "PICKUP",
        scheduledDeliveryAt: minutesBefore(-60),
        cancellationRequestedAt: minutesBefore(2),
        dispatchedByGestor: true,
        openDispute: true,
        status: "DELIVERED",
        requiresCode: true,
      }),
      idle,
      { selected: false, now: EVENING },
    );
    expect(view.fulfillment).toBe("Retirada");
    expect(view.badges.map((badge) => badge.text)).toEqual([
      "Agendado",
      "Cancelamento solicitado",
      "Despachado pelo Gestor",
      "Negociação aberta",
      "Sem código",
    ]);
  });

  it("drops the request and Gestor badges from a cancelled order and frames it in red", () => {
    const view = ifoodCardView(
      orderView({
        id: "o1",
        status: "CANCELLED",
        cancellationRequestedAt: minutesBefore(2),
        dispatchedByGestor: true,
      }),
      idle,
      { selected: false, now: EVENING },
    );
    expect(view.badges).toEqual([]);
    expect(view.frame).toBe("cancelled");
    expect(view.cancelled).toBe(true);
  });

  it.each([
    [false, { status: "DISPATCHED", ifoodConcludedAt: minutesBefore(1) }, "concluded"],
    [true, { status: "DISPATCHED", ifoodConcludedAt: minutesBefore(1) }, "selected"],
    [false, { status: "PENDING" }, "plain"],
  ] as const)("frames selected=%s %o as %s", (selected, fields, frame) => {
    const view = ifoodCardView(orderView({ id: "o1", ...fields }), idle, {
      selected,
      now: EVENING,
    });
    expect(view.frame).toBe(frame);
  });

  it("offers the Gestor statement two minutes after iFood created the order", () => {
    const order = orderView({ id: "o1", ifoodConfirmedAt: null, createdAt: iso(EVENING - 90_000) });
    const early = ifoodCardView(order, idle, { selected: false, now: EVENING });
    expect(early.gestor).toMatchObject({
      text: "Aguardando confirmação no Gestor",
      showButton: false,
    });
    const due = ifoodCardView(order, idle, { selected: false, now: EVENING + 30_000 });
    expect(due.gestor?.showButton).toBe(true);
    const confirmed = ifoodCardView({ ...order, ifoodConfirmedAt: iso(EVENING) }, idle, {
      selected: false,
      now: EVENING + 30_000,
    });
    expect(confirmed.gestor).toBeNull();
  });

  it("keeps a successful action's done look until the order shows it", async () => {
    const registry = new ActionRegistry(() => new Date(2026, 2, 10, 19, 42).getTime());
    await registry.run("o1", CARD_ACTION.ready, () => Promise.resolve());
    await registry.run("o2", CARD_ACTION.gestorAccepted, () => Promise.resolve());
    const options = { selected: false, now: new Date(2026, 2, 10, 19, 42).getTime() };
    const pickup = orderView({ id: "o1", fulfillment: "PICKUP" });
    expect(ifoodCardView(pickup, registry, options)).toMatchObject({
      readyText: "Pronto avisado às 19:42",
      showReadyButton: false,
    });
    const told = { ...pickup, ifoodReadyAt: new Date(2026, 2, 10, 19, 40).toISOString() };
    expect(ifoodCardView(told, registry, options).readyText).toBe("Pronto avisado às 19:40");
    const waiting = orderView({ id: "o2", ifoodConfirmedAt: null, createdAt: minutesBefore(5) });
    expect(ifoodCardView(waiting, registry, options).gestor).toMatchObject({
      text: "Aceite informado às 19:42",
      accepted: true,
      showButton: false,
    });
  });

  it("shows the ready button only where the notice applies, and a strip for a concluded route order", () => {
    const pickup = ifoodCardView(orderView({ id: "o1", fulfillment: "IFOOD_DELIVERY" }), idle, {
      selected: false,
      now: EVENING,
    });
    expect(pickup.showReadyButton).toBe(true);
    const own = ifoodCardView(
      orderView({ id: "o2", status: "DISPATCHED", ifoodConcludedAt: minutesBefore(1) }),
      idle,
      { selected: false, now: EVENING },
    );
    expect(own.showReadyButton).toBe(false);
    expect(own.concludedStrip).toBe("Concluído no iFood · falta o “Entregue” do motoboy");
  });
});
