import { describe, expect, it } from "vitest";
import { ActionRegistry } from "../../service/ActionRegistry";
import { normalizeHeldOrders } from "./heldOrder";
import { HELD_ACTION, heldMemory } from "./heldMemory";
import {
  blockedPlacementText,
  heldPlacement,
  isAcceptedNow,
  isConfirmed,
  nextTwoMinuteWake,
  offersGestorAccept,
  placementMode,
  unconfirmedCreatedAts,
} from "./heldRules";
import {
  confirmedPickup,
  heldOrder,
  iso,
  RECORDED_NOW,
  unconfirmedOrder,
} from "./testing/heldFixture";

describe("held placement", () => {
  it.each([
    ["OWN_DELIVERY", "nos Pendentes"],
    ["PICKUP", "em Pedidos iFood"],
    ["IFOOD_DELIVERY", "em Pedidos iFood"],
    [undefined, "nos Pendentes"],
    ["SOMETHING_NEW", "nos Pendentes"],
  ])("a held order with fulfilment %s goes %s", (fulfillment, placement) => {
    const [order] = normalizeHeldOrders([{ id: "h", fulfillment }]);
    expect(order && heldPlacement(order)).toBe(placement);
  });

  it("refuses a blocked placing with the place it would have gone to", () => {
    expect(blockedPlacementText(unconfirmedOrder)).toBe(
      "Aguardando confirmação no Gestor. O pedido só entra nos Pendentes depois de confirmado.",
    );
    expect(blockedPlacementText(confirmedPickup)).toBe(
      "Aguardando confirmação no Gestor. O pedido só entra em Pedidos iFood depois de confirmado.",
    );
  });
});

describe("confirmed, accepted now and placement mode", () => {
  // The registry's clock is the test's: a success is stamped at `acceptedAt`, read at `readAt`.
  function memoryOf(acceptedAt: number | null, readAt: number) {
    let clock = acceptedAt ?? readAt;
    const registry = new ActionRegistry(() => clock);
    if (acceptedAt !== null) registry.markSent("h1", HELD_ACTION.gestorAccepted);
    clock = readAt;
    return heldMemory(registry, "h1");
  }

  it.each<[string, string | null, number | null, boolean, boolean]>([
    ["iFood shows it confirmed", iso(RECORDED_NOW), null, false, true],
    ["neither confirmed nor accepted", null, null, false, false],
    ["accepted 59 s ago, not yet confirmed", null, RECORDED_NOW - 59_999, true, true],
    ["accepted 60 s ago: forgotten", null, RECORDED_NOW - 60_000, false, false],
    [
      "accepted and since confirmed by the list",
      iso(RECORDED_NOW),
      RECORDED_NOW - 1_000,
      false,
      true,
    ],
  ])("%s", (_case, ifoodConfirmedAt, acceptedAt, acceptedNow, confirmed) => {
    const order = heldOrder(unconfirmedOrder, { id: "h1", ifoodConfirmedAt });
    const memory = memoryOf(acceptedAt, RECORDED_NOW);
    expect(isAcceptedNow(order, memory)).toBe(acceptedNow);
    expect(isConfirmed(order, memory)).toBe(confirmed);
    expect(placementMode(order, memory)).toBe(confirmed ? "dispatch" : "blocked");
  });

  it("remembers placing, discarding and the running action apart from the acceptance", async () => {
    const registry = new ActionRegistry(() => RECORDED_NOW);
    await registry.run("h1", HELD_ACTION.place, () => Promise.resolve());
    let release!: () => void;
    const running = registry.run(
      "h2",
      HELD_ACTION.discard,
      () => new Promise<void>((done) => (release = done)),
    );
    expect(heldMemory(registry, "h1")).toEqual({
      acceptedAt: undefined,
      placedAt: RECORDED_NOW,
      discardedAt: undefined,
      running: undefined,
    });
    expect(heldMemory(registry, "h2").running).toBe(HELD_ACTION.discard);
    release();
    await running;
    expect(heldMemory(registry, "h2")).toMatchObject({
      discardedAt: RECORDED_NOW,
      running: undefined,
    });
  });
});

describe("the two-minute rule", () => {
  const created = Date.parse(unconfirmedOrder.createdAt);

  it.each([
    ["90 s after creation", 90_000, false, false],
    ["a millisecond short of two minutes", 119_999, false, false],
    ["exactly two minutes", 120_000, false, true],
    ["long after, but confirmed", 600_000, true, false],
  ])("%s", (_case, elapsed, confirmed, offered) => {
    expect(offersGestorAccept(unconfirmedOrder, confirmed, created + elapsed)).toBe(offered);
  });

  it("the recorded order arrived 90 s old, so it is not offered on arrival", () => {
    expect(offersGestorAccept(unconfirmedOrder, false, RECORDED_NOW)).toBe(false);
  });

  const at = (secondsAgo: number) => iso(RECORDED_NOW - secondsAgo * 1000);

  it.each<[string, string[], number | null]>([
    ["nothing to wait for", [], null],
    ["every order already past its two minutes", [at(120), at(300)], null],
    ["the earliest future moment, plus 50 ms", [at(30), at(90), at(300)], RECORDED_NOW + 30_050],
    ["a moment exactly now is not in the future", [at(120), at(100)], RECORDED_NOW + 20_050],
    ["an unreadable time is left out", ["", "ontem", at(119)], RECORDED_NOW + 1_050],
  ])("clock wake-up: %s", (_case, createdAts, wake) => {
    expect(nextTwoMinuteWake(createdAts, RECORDED_NOW)).toBe(wake);
  });

  it("watches only the orders iFood has not confirmed", () => {
    expect(unconfirmedCreatedAts([unconfirmedOrder, confirmedPickup])).toEqual([
      unconfirmedOrder.createdAt,
    ]);
  });
});
