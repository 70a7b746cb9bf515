import { describe, expect, it } from "vitest";
import { recordedDisputes } from "../held/testing/heldFixture";
import {
  deadlinesKey,
  disputeDeadline,
  disputeTitle,
  hasDeadline,
  normalizeOpenDisputes,
} from "./disputes";

const now = Date.parse("2025-03-01T20:00:00Z");
const dispute = (msLeft: number | null, displayId: string | null = "42") => ({
  id: "d",
  displayId,
  expiresAt: msLeft === null ? null : new Date(now + msLeft).toISOString(),
});

describe("open disputes", () => {
  it.each([
    [
      "61 s left: 2 min, urgent",
      61_000,
      { kind: "running", text: "· vence em 2 min", urgent: true },
    ],
    [
      "3 min 30 s left: 4 min",
      210_000,
      { kind: "running", text: "· vence em 4 min", urgent: false },
    ],
    [
      "exactly 2 min left is not urgent",
      120_000,
      { kind: "running", text: "· vence em 2 min", urgent: false },
    ],
    ["a millisecond left", 1, { kind: "running", text: "· vence em 1 min", urgent: true }],
    ["expired", 0, { kind: "expired", text: " · prazo vencido, verifique no Gestor de Pedidos" }],
    [
      "long expired",
      -600_000,
      { kind: "expired", text: " · prazo vencido, verifique no Gestor de Pedidos" },
    ],
    ["no deadline", null, { kind: "none" }],
  ])("%s", (_case, left, deadline) => {
    expect(disputeDeadline(dispute(left), now)).toEqual(deadline);
  });

  it.each([
    ["42", "Negociação aberta no pedido #42"],
    [null, "Negociação aberta no pedido sem número"],
  ])("title for %s", (displayId, title) => {
    expect(disputeTitle(dispute(null, displayId))).toBe(title);
  });

  it("reads the service's list, deadline or not", () => {
    const disputes = normalizeOpenDisputes(recordedDisputes);
    expect(disputes.map(({ displayId, expiresAt }) => [displayId, expiresAt !== null])).toEqual([
      ["4821", true],
      ["4822", false],
    ]);
    expect(() => normalizeOpenDisputes({ message: "x" })).toThrow();
  });

  it("keeps a clock only while some deadline is shown, restarted when the deadlines change", () => {
    const withDeadline = [dispute(null), { ...dispute(61_000), id: "e" }];
    expect(hasDeadline([dispute(null)])).toBe(false);
    expect(hasDeadline(withDeadline)).toBe(true);
    expect(deadlinesKey(withDeadline)).toBe(deadlinesKey(withDeadline.map((d) => ({ ...d }))));
    expect(deadlinesKey(withDeadline)).not.toBe(
      deadlinesKey([dispute(null), { ...dispute(120_000), id: "e" }]),
    );
  });
});
