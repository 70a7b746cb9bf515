import { describe, expect, it } from "vitest";
import { candidatesPath, normalizeSearchText } from "./searchText";

describe("normalizeSearchText", () => {
  it.each([
    ["(12) 98765-4321", "12987654321"],
    ["  +55 12 98765.4321 ", "5512987654321"],
    ["123 456", "123456"],
    ["  Carlos   da  Silva  ", "Carlos da Silva"],
    ["Moto\t\tboy 3", "Moto boy 3"],
    ["12a34", "12a34"],
    ["   ", ""],
    ["()-", ""],
  ])("%j → %j", (typed, sent) => {
    expect(normalizeSearchText(typed)).toBe(sent);
  });
});

describe("candidatesPath", () => {
  it.each([
    ["(12) 98765-4321", "/motoboy/schedule-candidates?q=12987654321&limit=10"],
    ["carlos  silva ", "/motoboy/schedule-candidates?q=carlos+silva&limit=10"],
    ["", "/motoboy/schedule-candidates?limit=10"],
    ["  ", "/motoboy/schedule-candidates?limit=10"],
    ["João & Cia", "/motoboy/schedule-candidates?q=Jo%C3%A3o+%26+Cia&limit=10"],
  ])("%j asks %s", (typed, path) => {
    expect(candidatesPath(typed)).toBe(path);
  });
});
