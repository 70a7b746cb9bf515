import { describe, expect, it } from "vitest";
import { FAILED_PERIOD, LOADING_PERIOD, readyPeriod, type ReportPeriod } from "../reportPeriod";
import { printAvailability, type StoreNameState } from "./printAvailability";

const closed = readyPeriod("2025-01-31T21:00:00Z", "2025-02-01T02:40:00Z");
const stillOpen = readyPeriod("2025-01-31T21:00:00Z", null);
const named: StoreNameState = { state: "ready", name: "Pizzaria Boa" };
const refresh = "Não foi possível carregar os dados do turno. Atualize a tela.";

describe("print availability", () => {
  it.each<[string, ReportPeriod, StoreNameState, ReturnType<typeof printAvailability>]>([
    ["a closed shift with its store", closed, named, { available: true }],
    ["the period still loading", LOADING_PERIOD, named, { available: false, hint: null }],
    [
      "the store name still loading",
      closed,
      { state: "loading" },
      { available: false, hint: null },
    ],
    ["the period failed", FAILED_PERIOD, named, { available: false, hint: refresh }],
    ["the store name failed", closed, { state: "error" }, { available: false, hint: refresh }],
    [
      "a shift without its close",
      stillOpen,
      named,
      { available: false, hint: "Disponível só com o turno fechado." },
    ],
  ])("%s", (_case, period, store, availability) => {
    expect(printAvailability(period, store)).toEqual(availability);
  });
});
