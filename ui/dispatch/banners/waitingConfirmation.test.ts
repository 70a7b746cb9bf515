import { describe, expect, it } from "vitest";
import {
  nextWakeAt,
  visibleWaitingOrders,
  waitingConfirmationText,
  type WaitingOrder,
} from "./waitingConfirmation";
import { ApiError } from "../../service/ApiError";
import { gestorAcceptFailureText } from "../held/heldTexts";

const now = Date.parse("2025-03-01T20:00:00Z");
const waiting = (id: string, secondsAgo: number, displayId: string | null = id): WaitingOrder => ({
  id,
  displayId,
  createdAt: new Date(now - secondsAgo * 1000).toISOString(),
});

describe("waiting for iFood confirmation", () => {
  it("lists an order from 120 s on, and hides one declared accepted in the last minute", () => {
    const orders = [waiting("119", 119), waiting("120", 120), waiting("300", 300)];
    expect(visibleWaitingOrders(orders, now, () => false).map((o) => o.id)).toEqual(["120", "300"]);
    expect(visibleWaitingOrders(orders, now, (id) => id === "300").map((o) => o.id)).toEqual([
      "120",
    ]);
  });

  it("wakes 50 ms after the next order reaches its 120 s", () => {
    expect(nextWakeAt([waiting("a", 100), waiting("b", 30), waiting("c", 500)], now)).toBe(
      now + 20_000 + 50,
    );
    expect(nextWakeAt([waiting("c", 500)], now)).toBeNull();
  });

  it.each([
    [["101"], "1 pedido do iFood aguardando confirmação no Gestor: #101"],
    [
      ["101", "102", "103"],
      "3 pedidos do iFood aguardando confirmação no Gestor: #101, #102 e #103",
    ],
    [
      ["1", "2", "3", "4", "5", "6"],
      "6 pedidos do iFood aguardando confirmação no Gestor: #1, #2, #3, #4, #5 e mais 1",
    ],
    [["1", null], "2 pedidos do iFood aguardando confirmação no Gestor: #1 e pedido sem número"],
  ])("text for %j", (ids, text) => {
    expect(waitingConfirmationText(ids.map((id, i) => waiting(`o${i}`, 200, id)))).toBe(text);
  });

  it.each([
    [new ApiError("Sem resposta.", 0), "Sem resposta do servidor. Tente novamente."],
    [new ApiError("Pedido já confirmado.", 409), "Pedido já confirmado."],
    [new ApiError("", 500), "Não foi possível informar o aceite."],
  ])("acceptance failure %#", (error, text) => {
    expect(gestorAcceptFailureText(error)).toBe(text);
  });
});
