import { describe, expect, it } from "vitest";
import { heldCardView } from "./cardView";
import type { HeldOrder } from "./heldOrder";
import type { HeldMemory } from "./heldRules";
import { dialogOrderView, showsDiscardAll } from "./heldView";
import {
  confirmedPickup,
  confirmedTestOrder,
  heldOrder,
  iso,
  localMoment,
  RECORDED_NOW,
  recordedHeld,
  recordedHeldAfterAccept,
  scheduledOrder,
  unconfirmedOrder,
} from "./testing/heldFixture";

const forgetful: HeldMemory = {
  acceptedAt: undefined,
  placedAt: undefined,
  discardedAt: undefined,
  running: undefined,
};
const remembering = (memory: Partial<HeldMemory>): HeldMemory => ({ ...forgetful, ...memory });
const justNow = localMoment(20, 15);
/** #4821 reached two minutes since iFood created it. */
const twoMinutesOld = Date.parse(unconfirmedOrder.createdAt) + 120_000;
const open = { shiftOpen: true, locked: false };

describe("an order in the held-orders window", () => {
  it("not confirmed and created 90 s ago: waiting, with neither placing nor the acceptance", () => {
    expect(dialogOrderView(unconfirmedOrder, forgetful, { ...open, now: RECORDED_NOW })).toEqual({
      reference: "#4821",
      numbered: true,
      received: expect.stringMatching(/^Recebido às \d\d:\d\d$/) as string,
      place: "Rua Dr. Souza Alves, 120 · Centro",
      confirmation: { text: "Aguardando confirmação no Gestor", tone: "warning" },
      accepted: null,
      pills: [],
      outcome: null,
      buttons: { gestorAccept: null, placing: null, discard: null },
      noShiftNote: false,
      sending: false,
    });
  });

  type Case = [
    string,
    HeldOrder,
    HeldMemory,
    Partial<{ shiftOpen: boolean; locked: boolean; now: number }>,
    object,
  ];
  it.each<Case>([
    [
      "two minutes old: the acceptance is offered",
      unconfirmedOrder,
      forgetful,
      { now: twoMinutesOld },
      {
        buttons: {
          gestorAccept: { label: "Já aceitei no Gestor", disabled: false },
          placing: null,
          discard: null,
        },
      },
    ],
    [
      "accepted in the Gestor a moment ago: confirmed, placeable and discardable",
      unconfirmedOrder,
      remembering({ acceptedAt: justNow }),
      { now: twoMinutesOld },
      {
        confirmation: { text: "Confirmado no iFood", tone: "success" },
        accepted: "Aceite informado às 20:15",
        buttons: {
          gestorAccept: null,
          placing: { label: "Colocar nos Pendentes", disabled: false },
          discard: { label: "Descartar", disabled: false },
        },
      },
    ],
    [
      "a confirmed pickup goes to the iFood page",
      confirmedPickup,
      forgetful,
      {},
      {
        pills: [{ label: "Retirada", tone: "info" }],
        buttons: {
          gestorAccept: null,
          placing: { label: "Colocar em Pedidos iFood", disabled: false },
          discard: { label: "Descartar", disabled: false },
        },
        noShiftNote: false,
      },
    ],
    [
      "no shift open: placing is disabled and the note says why",
      confirmedPickup,
      forgetful,
      { shiftOpen: false },
      {
        buttons: {
          gestorAccept: null,
          placing: { label: "Colocar em Pedidos iFood", disabled: true },
          discard: { label: "Descartar", disabled: false },
        },
        noShiftNote: true,
      },
    ],
    [
      "no shift open and nothing to place: no note",
      unconfirmedOrder,
      forgetful,
      { shiftOpen: false, now: twoMinutesOld },
      { noShiftNote: false },
    ],
    [
      "the window is locked: every button waits",
      confirmedPickup,
      forgetful,
      { locked: true },
      {
        buttons: {
          gestorAccept: null,
          placing: { label: "Colocar em Pedidos iFood", disabled: true },
          discard: { label: "Descartar", disabled: true },
        },
      },
    ],
    [
      "its acceptance is being sent",
      unconfirmedOrder,
      remembering({ running: "gestor-accepted" }),
      { locked: true, now: twoMinutesOld },
      {
        buttons: {
          gestorAccept: { label: "Enviando…", disabled: true },
          placing: null,
          discard: null,
        },
        sending: true,
      },
    ],
    [
      "placed a moment ago: the line alone, still confirmed",
      unconfirmedOrder,
      remembering({ acceptedAt: justNow, placedAt: justNow }),
      {},
      {
        confirmation: { text: "Confirmado no iFood", tone: "success" },
        outcome: "Colocado nos Pendentes às 20:15",
        buttons: null,
      },
    ],
    [
      "discarded a moment ago",
      confirmedPickup,
      remembering({ discardedAt: justNow }),
      { shiftOpen: false },
      { outcome: "Descartado às 20:15", buttons: null, noShiftNote: false },
    ],
    [
      "a test order without number, delivered by iFood",
      confirmedTestOrder,
      forgetful,
      {},
      {
        reference: "Pedido sem número",
        numbered: false,
        pills: [
          { label: "Entrega pelo iFood", tone: "info" },
          { label: "Teste", tone: "neutral" },
        ],
      },
    ],
    [
      "a scheduled order due and not confirmed: only the warning",
      heldOrder(scheduledOrder, { needsDecision: true, createdAt: iso(RECORDED_NOW - 300_000) }),
      forgetful,
      {},
      {
        confirmation: { text: "Aguardando confirmação no Gestor", tone: "warning" },
        buttons: {
          gestorAccept: { label: "Já aceitei no Gestor", disabled: false },
          placing: null,
          discard: null,
        },
      },
    ],
    [
      "a scheduled order accepted a moment ago: placed directly, no confirmation line",
      heldOrder(scheduledOrder, { needsDecision: true }),
      remembering({ acceptedAt: justNow }),
      {},
      {
        confirmation: null,
        buttons: {
          gestorAccept: null,
          placing: { label: "Colocar nos Pendentes", disabled: false },
          discard: { label: "Descartar", disabled: false },
        },
      },
    ],
  ])("%s", (_case, order, memory, screen, expected) => {
    const view = dialogOrderView(order, memory, { ...open, now: RECORDED_NOW, ...screen });
    expect(view).toMatchObject(expected);
  });
});

describe("Descartar todos", () => {
  it.each<[string, readonly HeldOrder[], boolean]>([
    ["nothing listed", [], false],
    ["one listed order not confirmed by iFood", recordedHeld.filter((o) => o.needsDecision), false],
    ["every listed order confirmed by iFood", [confirmedPickup, confirmedTestOrder], true],
    [
      "after the acceptance reached the service",
      recordedHeldAfterAccept.filter((o) => o.needsDecision),
      true,
    ],
  ])("%s", (_case, listed, shown) => {
    expect(showsDiscardAll(listed)).toBe(shown);
  });
});

describe("a held order's card", () => {
  const screen = { shiftOpen: true, now: RECORDED_NOW };

  it("received outside the shift and not confirmed", () => {
    const order = heldOrder(unconfirmedOrder, { receivedAt: iso(localMoment(19, 58)) });
    expect(heldCardView(order, forgetful, screen)).toEqual({
      reference: "#4821",
      address: "Rua Dr. Souza Alves, 120",
      neighbourhood: "Centro",
      test: false,
      lines: [
        { text: "Recebido fora do turno às 19:58", tone: "warning" },
        { text: "Aguardando confirmação no Gestor", tone: "warning" },
      ],
      accepted: null,
      pills: [],
      outcome: null,
      buttons: {
        gestorAccept: null,
        placing: null,
        placeAsksFirst: false,
        cancellation: null,
        discard: null,
      },
      noShiftNote: false,
      sending: false,
    });
  });

  it("scheduled, not confirmed: its times, the warning and the cancellation request", () => {
    const order = heldOrder(scheduledOrder, {
      releaseAt: iso(localMoment(21, 0)),
      scheduledDeliveryAt: iso(localMoment(21, 40)),
    });
    expect(heldCardView(order, forgetful, screen)).toMatchObject({
      lines: [
        { text: "Agendado · entra às 21:00", tone: "plain" },
        { text: "Entrega às 21:40", tone: "plain" },
        { text: "Aguardando confirmação no Gestor", tone: "warning" },
      ],
      pills: [],
      buttons: {
        gestorAccept: null,
        placing: null,
        placeAsksFirst: true,
        cancellation: { label: "Solicitar cancelamento", disabled: false },
        discard: null,
      },
    });
  });

  type Case = [string, HeldOrder, HeldMemory, Partial<typeof screen>, object];
  it.each<Case>([
    [
      "two minutes old: the acceptance is offered",
      unconfirmedOrder,
      forgetful,
      { now: twoMinutesOld },
      { buttons: { gestorAccept: { label: "Já aceitei no Gestor", disabled: false } } },
    ],
    [
      "accepted a moment ago",
      unconfirmedOrder,
      remembering({ acceptedAt: justNow }),
      {},
      {
        lines: [expect.anything(), { text: "Confirmado no iFood", tone: "success" }],
        accepted: "Aceite informado às 20:15",
        buttons: {
          gestorAccept: null,
          placing: { label: "Colocar nos Pendentes", disabled: false },
          placeAsksFirst: false,
          discard: { label: "Descartar", disabled: false },
        },
      },
    ],
    [
      "scheduled and confirmed: placed now after a question, accepted pill",
      heldOrder(scheduledOrder, { ifoodConfirmedAt: iso(RECORDED_NOW), fulfillment: "PICKUP" }),
      forgetful,
      {},
      {
        pills: [
          { label: "Retirada", tone: "info" },
          { label: "Aceito no iFood", tone: "success" },
        ],
        buttons: {
          placing: { label: "Colocar agora em Pedidos iFood", disabled: false },
          placeAsksFirst: true,
          discard: { label: "Descartar", disabled: false },
        },
      },
    ],
    [
      "scheduled with a cancellation already asked",
      heldOrder(scheduledOrder, { cancellationRequestedAt: iso(RECORDED_NOW) }),
      forgetful,
      {},
      {
        pills: [{ label: "Cancelamento solicitado", tone: "warning" }],
        buttons: { cancellation: null },
      },
    ],
    [
      "an action of the card runs: every button waits",
      heldOrder(scheduledOrder, { ifoodConfirmedAt: iso(RECORDED_NOW) }),
      remembering({ running: "release" }),
      {},
      {
        buttons: {
          placing: { disabled: true },
          cancellation: { disabled: true },
          discard: { disabled: true },
        },
        sending: true,
      },
    ],
    [
      "no shift open: placing disabled, with the note",
      confirmedPickup,
      forgetful,
      { shiftOpen: false },
      {
        buttons: { placing: { label: "Colocar em Pedidos iFood", disabled: true } },
        noShiftNote: true,
      },
    ],
    [
      "discarded a moment ago",
      confirmedTestOrder,
      remembering({ discardedAt: justNow }),
      {},
      { reference: null, test: true, outcome: "Descartado às 20:15", buttons: null },
    ],
  ])("%s", (_case, order, memory, change, expected) => {
    expect(heldCardView(order, memory, { ...screen, ...change })).toMatchObject(expected);
  });
});
