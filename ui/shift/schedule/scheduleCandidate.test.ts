import { describe, expect, it } from "vitest";
import {
  candidateDetail,
  formatPublicId,
  normalizeCandidates,
  orderCandidates,
  type ScheduleCandidate,
} from "./scheduleCandidate";

const candidate = (id: string, extra: Partial<ScheduleCandidate> = {}): ScheduleCandidate => ({
  id,
  name: `Motoboy ${id}`,
  phone: "",
  publicId: null,
  timesScheduled30d: 0,
  lastScheduledAt: null,
  inOpenShift: false,
  ...extra,
});

describe("normalizeCandidates", () => {
  it("is null for a reply that is not a list", () => {
    expect(normalizeCandidates({ items: [] })).toBeNull();
    expect(normalizeCandidates(null)).toBeNull();
  });

  it("skips entries without an id or a name and fills the defaults", () => {
    const read = normalizeCandidates([
      "x",
      null,
      { id: "", name: "Sem id" },
      { id: "a", name: "   " },
      { id: "b", name: 7 },
      { id: "c", name: "Carlos" },
      {
        id: "d",
        name: "Dani",
        phone: "12991234567",
        publicId: "123456",
        timesScheduled30d: 4,
        lastScheduledAt: "2024-05-01T10:00:00Z",
        inOpenShift: "true",
      },
      { id: "e", name: "Edu", publicId: "", inOpenShift: true, timesScheduled30d: "3" },
    ]);
    expect(read).toEqual([
      candidate("c", { name: "Carlos" }),
      candidate("d", {
        name: "Dani",
        phone: "12991234567",
        publicId: "123456",
        timesScheduled30d: 4,
        lastScheduledAt: "2024-05-01T10:00:00Z",
      }),
      candidate("e", { name: "Edu", inOpenShift: true }),
    ]);
  });
});

describe("orderCandidates", () => {
  it.each([
    { name: "nobody on the shift keeps the service's order", ids: [], inShift: [], order: "abcd" },
    { name: "the service's flag moves them last", ids: [], inShift: ["a", "c"], order: "bdac" },
    { name: "the roster on screen counts too", ids: ["b"], inShift: ["d"], order: "acbd" },
    {
      name: "everyone on the shift keeps the order",
      ids: ["a", "b", "c", "d"],
      inShift: [],
      order: "abcd",
    },
  ])("$name", ({ ids, inShift, order }) => {
    const list = ["a", "b", "c", "d"].map((id) =>
      candidate(id, { inOpenShift: inShift.includes(id) }),
    );
    const listed = orderCandidates(list, new Set(ids));
    expect(listed.map((entry) => entry.candidate.id).join("")).toBe(order);
    for (const entry of listed) {
      expect(entry.inShift).toBe(
        ids.includes(entry.candidate.id) || inShift.includes(entry.candidate.id),
      );
    }
  });
});

describe("formatPublicId and candidateDetail", () => {
  it.each([
    ["123456", "123 456"],
    ["12345", "12345"],
    ["1234567", "1234567"],
    ["12a456", "12a456"],
  ])("ID %s reads %s", (id, shown) => {
    expect(formatPublicId(id)).toBe(shown);
  });

  it.each([
    [{ phone: "12991234567", publicId: "123456" }, "(12) 99123-4567 · ID 123 456"],
    [{ phone: "12991234567", publicId: null }, "(12) 99123-4567"],
    [{ phone: "", publicId: "12345" }, "ID 12345"],
    [{ phone: "  ", publicId: null }, null],
  ])("%j → %j", (fields, line) => {
    expect(candidateDetail(candidate("a", fields))).toBe(line);
  });
});
