import { describe, expect, it } from "vitest";
import { sameCardProps } from "./sameCardProps";

const onMark = () => undefined;
const unit = { key: "u1" };
const base = { unit, highlighted: false, onMark, problemOrderIds: new Set(["a", "b"]) };

describe("sameCardProps", () => {
  it.each([
    { name: "the same props", after: { ...base }, same: true },
    {
      name: "a new set with the same ids",
      after: { ...base, problemOrderIds: new Set(["b", "a"]) },
      same: true,
    },
    {
      name: "a set with another id",
      after: { ...base, problemOrderIds: new Set(["a", "c"]) },
      same: false,
    },
    {
      name: "a set with one id less",
      after: { ...base, problemOrderIds: new Set(["a"]) },
      same: false,
    },
    { name: "an equal but new object", after: { ...base, unit: { key: "u1" } }, same: false },
    { name: "another callback", after: { ...base, onMark: () => undefined }, same: false },
    { name: "a changed flag", after: { ...base, highlighted: true }, same: false },
    { name: "a prop more", after: { ...base, extra: undefined }, same: false },
  ])("$name: $same", ({ after, same }) => {
    expect(sameCardProps<object>(base, after)).toBe(same);
  });
});
