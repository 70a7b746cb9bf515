import { describe, expect, it } from "vitest";
import {
  readSuggestions,
  suggestionKey,
  suggestionLabel,
  wantsSuggestions,
} from "./streetSuggestionRules";

describe("street suggestions", () => {
  it.each([
    ["Av", null, false],
    [" Av ", null, false],
    ["Av.", null, true],
    ["  Av.  ", null, true],
    ["Rua das Flores", "Rua das Flores", false],
    [" Rua das Flores ", "Rua das Flores", false],
    ["Rua das Flore", "Rua das Flores", true],
  ])("asks for %j after picking %j: %s", (text, picked, wanted) => {
    expect(wantsSuggestions(text, picked)).toBe(wanted);
  });

  it("keeps named entries in order, trimmed, at most five", () => {
    const raw = {
      suggestions: [
        { name: " Rua A ", city: " Taubaté " },
        { name: "  ", city: "X" },
        { name: 7, city: "X" },
        "Rua solta",
        { name: "Rua B", city: "" },
        { name: "Rua C", city: 3 },
        { name: "Rua D" },
        { name: "Rua E", city: "Tremembé" },
        { name: "Rua F", city: "Caçapava" },
      ],
    };
    expect(readSuggestions(raw)).toEqual([
      { name: "Rua A", city: "Taubaté" },
      { name: "Rua B", city: null },
      { name: "Rua C", city: null },
      { name: "Rua D", city: null },
      { name: "Rua E", city: "Tremembé" },
    ]);
  });

  it.each([null, {}, { suggestions: "Rua A" }, [{ name: "Rua A" }]])("reads %j as none", (raw) => {
    expect(readSuggestions(raw)).toEqual([]);
  });

  it("writes the city after the name when there is one", () => {
    expect(suggestionLabel({ name: "Rua A", city: "Taubaté" })).toBe("Rua A — Taubaté");
    expect(suggestionLabel({ name: "Rua A", city: null })).toBe("Rua A");
  });

  it.each([
    ["ArrowDown", -1, 3, { kind: "move", activeIndex: 0 }],
    ["ArrowDown", 1, 3, { kind: "move", activeIndex: 2 }],
    ["ArrowDown", 2, 3, { kind: "move", activeIndex: 2 }],
    ["ArrowDown", -1, 0, { kind: "move", activeIndex: -1 }],
    ["ArrowUp", 2, 3, { kind: "move", activeIndex: 1 }],
    ["ArrowUp", 0, 3, { kind: "move", activeIndex: -1 }],
    ["ArrowUp", -1, 3, { kind: "move", activeIndex: -1 }],
    ["Escape", 1, 3, { kind: "dismiss" }],
    ["Enter", 1, 3, { kind: "pick", index: 1 }],
    ["Enter", -1, 3, { kind: "field" }],
    ["Tab", 1, 3, { kind: "field" }],
    ["a", 1, 3, { kind: "field" }],
  ])("%s with entry %i of %i active", (key, active, count, outcome) => {
    expect(suggestionKey(key, active, count)).toEqual(outcome);
  });
});
