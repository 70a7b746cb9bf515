import { describe, expect, it } from "vitest";
import type { Pause } from "../pauses/pause";
import { PAUSE_ENDED_REASON, storeStatus, type StatusFacts } from "./storeStatus";

const clock = new Date(2025, 2, 10, 20, 0).getTime();
const local = (hour: number, minute: number) => new Date(2025, 2, 10, hour, minute).toISOString();
const running: Pause = { id: "p1", description: "Chuva", start: local(19, 30), end: local(20, 30) };
const later: Pause = { id: "p2", description: "Chuva", start: local(21, 0), end: local(21, 30) };

const facts = (over: Partial<StatusFacts>): StatusFacts => ({
  linked: true,
  open: null,
  message: null,
  ...over,
});

describe("storeStatus", () => {
  it.each<[string, StatusFacts, Pause[] | null, boolean, string, string | null]>([
    [
      "not linked, with its reason",
      facts({ linked: false, open: true, message: "Sem autorização." }),
      [running],
      false,
      "Não autorizada",
      "Sem autorização.",
    ],
    [
      "not linked, no reason",
      facts({ linked: false, message: " " }),
      null,
      false,
      "Não autorizada",
      null,
    ],
    [
      "paused, closed with iFood's reason",
      facts({ open: false, message: "Loja pausada" }),
      [running],
      false,
      "Pausada",
      "Loja pausada",
    ],
    ["paused, iFood silent", facts({}), [later, running], false, "Pausada", "Pausa até 20:30"],
    [
      "paused though iFood says open",
      facts({ open: true }),
      [running],
      true,
      "Pausada",
      "Pausa até 20:30",
    ],
    ["a scheduled pause only", facts({ open: true }), [later], false, "Aberta", null],
    [
      "a pause just ended, iFood still closed",
      facts({ open: false, message: "Loja pausada" }),
      [],
      true,
      "Sem informação",
      PAUSE_ENDED_REASON,
    ],
    ["a pause just ended, iFood open again", facts({ open: true }), [], true, "Aberta", null],
    ["open", facts({ open: true, message: "ignored" }), null, false, "Aberta", null],
    [
      "closed",
      facts({ open: false, message: "Fora do horário" }),
      null,
      false,
      "Fechada",
      "Fora do horário",
    ],
    ["closed without a reason", facts({ open: false }), [], false, "Fechada", null],
    [
      "unknown with a reason",
      facts({ message: "iFood fora do ar" }),
      [],
      false,
      "Sem informação",
      "iFood fora do ar",
    ],
  ])("%s", (_case, given, pauses, endPending, label, reason) => {
    const status = storeStatus(given, pauses, clock, endPending);
    expect([status.label, status.reason]).toEqual([label, reason]);
  });

  it("counts a pause as running from its start up to, not including, its end", () => {
    const atStart = Date.parse(running.start);
    const atEnd = Date.parse(running.end);
    expect(storeStatus(facts({ open: true }), [running], atStart, false).kind).toBe("paused");
    expect(storeStatus(facts({ open: true }), [running], atEnd, false).kind).toBe("open");
  });
});
