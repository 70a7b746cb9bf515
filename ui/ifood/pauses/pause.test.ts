import { describe, expect, it } from "vitest";
import { listedPauses, normalizePauseList, pauseRangeText, type Pause } from "./pause";

const local = (day: number, hour: number, minute: number) =>
  new Date(2025, 2, day, hour, minute).toISOString();

const pause = (id: string, start: string, end: string): Pause => ({
  id,
  description: "Muitos pedidos",
  start,
  end,
});

describe("pauses as shown", () => {
  it.each([
    ["the same day", local(10, 19, 0), local(10, 19, 30), "19:00 às 19:30"],
    ["across midnight", local(10, 23, 30), local(11, 0, 30), "10/03, 23:30 às 11/03, 00:30"],
    ["a bad start", "amanhã", local(10, 19, 30), ""],
    ["no end", local(10, 19, 0), "", ""],
  ])("time range %s", (_case, start, end, text) => {
    expect(pauseRangeText(pause("p", start, end))).toBe(text);
  });

  it("lists what has not ended yet by start, each active or scheduled", () => {
    const clock = Date.parse(local(10, 20, 0));
    const shown = [
      pause("later", local(10, 21, 0), local(10, 22, 0)),
      pause("over", local(10, 19, 0), local(10, 20, 0)),
      pause("now", local(10, 19, 45), local(10, 20, 15)),
    ].map((entry) => ({ pause: entry, waiting: false }));
    expect(listedPauses(shown, clock).map((entry) => [entry.pause.id, entry.active])).toEqual([
      ["now", true],
      ["later", false],
    ]);
  });

  it("reads what the service sends, leniently", () => {
    expect(normalizePauseList({ id: "x" })).toEqual([]);
    expect(
      normalizePauseList([
        null,
        {
          id: 42,
          description: "Chuva",
          start: "2025-03-10T22:00:00Z",
          end: "2025-03-10T22:30:00Z",
        },
        { start: "2025-03-10T22:00:00Z" },
      ]),
    ).toEqual([
      {
        id: "42",
        description: "Chuva",
        start: "2025-03-10T22:00:00Z",
        end: "2025-03-10T22:30:00Z",
      },
      { id: "", description: "", start: "2025-03-10T22:00:00Z", end: "" },
    ]);
  });
});
