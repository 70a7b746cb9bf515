import { describe, expect, it } from "vitest";
import {
  addInterval,
  dayText,
  emptyWeek,
  flattenWeek,
  normalizeWeek,
  weekChanges,
  weekProblem,
  type DayCode,
  type HoursInterval,
  type WeekHours,
} from "./weekHours";

function week(days: Partial<Record<DayCode, [string, string][]>>): WeekHours {
  const result = emptyWeek();
  for (const [day, spans] of Object.entries(days) as [DayCode, [string, string][]][]) {
    result[day] = spans.map(([start, end]): HoursInterval => ({ start, end }));
  }
  return result;
}

describe("reading and writing the week", () => {
  it("drops unknown days and times that are not HH:MM, and sorts each day", () => {
    const read = normalizeWeek({
      shifts: [
        { dayOfWeek: "MONDAY", start: "18:00", end: "23:00" },
        { dayOfWeek: "MONDAY", start: "11:00", end: "15:00" },
        { dayOfWeek: "HOLIDAY", start: "11:00", end: "15:00" },
        { dayOfWeek: "TUESDAY", start: "24:00", end: "23:00" },
        { dayOfWeek: "TUESDAY", start: "9:00", end: "12:00" },
        { dayOfWeek: "WEDNESDAY", start: "10:00" },
        "SUNDAY 10:00",
        { dayOfWeek: "SUNDAY", start: "10:00", end: "00:00" },
      ],
    });
    expect(read.MONDAY).toEqual([
      { start: "11:00", end: "15:00" },
      { start: "18:00", end: "23:00" },
    ]);
    expect(read.TUESDAY).toEqual([]);
    expect(read.WEDNESDAY).toEqual([]);
    expect(dayText(read.SUNDAY)).toBe("10:00–00:00");
    expect(dayText(read.SATURDAY)).toBe("Fechada");
    expect(normalizeWeek({ shifts: "none" })).toEqual(emptyWeek());
    expect(normalizeWeek(null)).toEqual(emptyWeek());
  });

  it("flattens the days in their fixed order, each day sorted", () => {
    expect(
      flattenWeek(
        week({
          SUNDAY: [["12:00", "14:00"]],
          MONDAY: [
            ["18:00", "23:00"],
            ["11:00", "15:00"],
          ],
        }),
      ),
    ).toEqual([
      { dayOfWeek: "MONDAY", start: "11:00", end: "15:00" },
      { dayOfWeek: "MONDAY", start: "18:00", end: "23:00" },
      { dayOfWeek: "SUNDAY", start: "12:00", end: "14:00" },
    ]);
  });
});

describe("checking an edited week", () => {
  const weekOf = (count: number) =>
    week({
      MONDAY: Array.from({ length: count }, (_unused, index): [string, string] => {
        const hour = String(Math.floor(index / 6)).padStart(2, "0");
        const minute = String((index % 6) * 10).padStart(2, "0");
        return [`${hour}:${minute}`, `${hour}:${minute.replace(/0$/, "5")}`];
      }),
    });

  it.each<[string, WeekHours, string | null]>([
    ["an evening until midnight", week({ MONDAY: [["18:00", "00:00"]] }), null],
    ["the whole day", week({ MONDAY: [["00:00", "00:00"]] }), null],
    [
      "an interval crossing midnight",
      week({ MONDAY: [["22:00", "02:00"]] }),
      "Horário de segunda-feira: o fim (02:00) deve ser posterior ao início (22:00).",
    ],
    [
      "intervals that touch",
      week({
        MONDAY: [
          ["11:00", "15:00"],
          ["15:00", "23:00"],
        ],
      }),
      null,
    ],
    [
      "intervals that overlap, typed out of order",
      week({
        MONDAY: [
          ["14:30", "23:00"],
          ["11:00", "15:00"],
        ],
      }),
      "Horários de segunda-feira se sobrepõem: 11:00–15:00 e 14:30–23:00.",
    ],
    [
      "an overlap with an interval until midnight",
      week({
        SATURDAY: [
          ["18:00", "00:00"],
          ["20:00", "21:00"],
        ],
      }),
      "Horários de sábado se sobrepõem: 18:00–00:00 e 20:00–21:00.",
    ],
    [
      "an empty interval on Sunday, all else fine",
      addInterval(week({ MONDAY: [["11:00", "15:00"]] }), "SUNDAY"),
      "Informe o início e o fim do horário de domingo.",
    ],
    [
      "a start equal to its end",
      week({ TUESDAY: [["10:00", "10:00"]] }),
      "Horário de terça-feira: o fim (10:00) deve ser posterior ao início (10:00).",
    ],
    ["no interval at all", emptyWeek(), "Informe ao menos um horário de funcionamento."],
    ["70 intervals", weekOf(70), null],
    ["71 intervals", weekOf(71), "Informe no máximo 70 horários na semana."],
  ])("%s", (_case, edited, problem) => {
    expect(weekProblem(edited)).toBe(problem);
  });

  it("lists only the days whose text changed", () => {
    const saved = week({
      MONDAY: [
        ["11:00", "15:00"],
        ["18:00", "23:00"],
      ],
      FRIDAY: [["18:00", "23:00"]],
    });
    const edited = week({
      MONDAY: [
        ["18:00", "23:00"],
        ["11:00", "15:00"],
      ],
      FRIDAY: [["18:00", "00:00"]],
      SUNDAY: [["11:00", "15:00"]],
    });
    expect(weekChanges(saved, edited)).toEqual([
      { label: "Sexta-feira", before: "18:00–23:00", after: "18:00–00:00" },
      { label: "Domingo", before: "Fechada", after: "11:00–15:00" },
    ]);
    expect(weekChanges(saved, saved)).toEqual([]);
  });
});
