import { isRecord } from "../../service/responseBody";

// A store's weekly opening hours as iFood holds them; a save replaces the whole week.

export const DAY_CODES = [
  "MONDAY",
  "TUESDAY",
  "WEDNESDAY",
  "THURSDAY",
  "FRIDAY",
  "SATURDAY",
  "SUNDAY",
] as const;
export type DayCode = (typeof DAY_CODES)[number];

export const DAY_LABELS: Readonly<Record<DayCode, string>> = {
  MONDAY: "Segunda-feira",
  TUESDAY: "Terça-feira",
  WEDNESDAY: "Quarta-feira",
  THURSDAY: "Quinta-feira",
  FRIDAY: "Sexta-feira",
  SATURDAY: "Sábado",
  SUNDAY: "Domingo",
};

export const MAX_WEEK_INTERVALS = 70;
const MINUTES_PER_DAY = 1440;

export interface HoursInterval {
  start: string;
  end: string;
}

export type WeekHours = Record<DayCode, HoursInterval[]>;

export interface WireShift {
  dayOfWeek: DayCode;
  start: string;
  end: string;
}

const TIME_FORM = /^([01]\d|2[0-3]):[0-5]\d$/;

export function isTimeText(value: string): boolean {
  return TIME_FORM.test(value);
}

function isDayCode(value: unknown): value is DayCode {
  return (DAY_CODES as readonly unknown[]).includes(value);
}

export function emptyWeek(): WeekHours {
  return Object.fromEntries(DAY_CODES.map((day) => [day, []])) as unknown as WeekHours;
}

function byStartThenEnd(a: HoursInterval, b: HoursInterval): number {
  if (a.start !== b.start) return a.start < b.start ? -1 : 1;
  if (a.end !== b.end) return a.end < b.end ? -1 : 1;
  return 0;
}

function sorted(intervals: readonly HoursInterval[]): HoursInterval[] {
  return [...intervals].sort(byStartThenEnd);
}

/** The week in an answer; entries with an unknown day or a time that is not HH:MM are dropped. */
export function normalizeWeek(answer: unknown): WeekHours {
  const week = emptyWeek();
  const shifts = isRecord(answer) && Array.isArray(answer.shifts) ? answer.shifts : [];
  for (const entry of shifts) {
    if (!isRecord(entry) || !isDayCode(entry.dayOfWeek)) continue;
    const { start, end } = entry;
    if (typeof start !== "string" || typeof end !== "string") continue;
    if (!isTimeText(start) || !isTimeText(end)) continue;
    week[entry.dayOfWeek].push({ start, end });
  }
  for (const day of DAY_CODES) week[day] = sorted(week[day]);
  return week;
}

/** The week as the service takes it: days in order, each day's intervals sorted. */
export function flattenWeek(week: WeekHours): WireShift[] {
  return DAY_CODES.flatMap((day) =>
    sorted(week[day]).map(({ start, end }) => ({ dayOfWeek: day, start, end })),
  );
}

/** "Fechada", or "11:00–15:00, 18:00–23:00". */
export function dayText(intervals: readonly HoursInterval[]): string {
  if (intervals.length === 0) return "Fechada";
  return sorted(intervals)
    .map(({ start, end }) => `${start}–${end}`)
    .join(", ");
}

function minutesOf(time: string): number {
  const [hours, minutes] = time.split(":").map(Number) as [number, number];
  return hours * 60 + minutes;
}

/** An end of 00:00 is midnight at the end of the day. */
function endMinutes(time: string): number {
  const minutes = minutesOf(time);
  return minutes === 0 ? MINUTES_PER_DAY : minutes;
}

function timeOfMinutes(minutes: number): string {
  const inDay = minutes % MINUTES_PER_DAY;
  const pad = (value: number) => String(value).padStart(2, "0");
  return `${pad(Math.floor(inDay / 60))}:${pad(inDay % 60)}`;
}

/** The first thing wrong with an edited week, or null when it may be saved. */
export function weekProblem(week: WeekHours): string | null {
  let count = 0;
  for (const day of DAY_CODES) {
    const name = DAY_LABELS[day].toLowerCase();
    const spans: { start: number; end: number }[] = [];
    for (const { start, end } of week[day]) {
      count += 1;
      if (!isTimeText(start) || !isTimeText(end)) {
        return `Informe o início e o fim do horário de ${name}.`;
      }
      const span = { start: minutesOf(start), end: endMinutes(end) };
      if (span.end <= span.start) {
        return `Horário de ${name}: o fim (${end}) deve ser posterior ao início (${start}).`;
      }
      spans.push(span);
    }
    spans.sort((a, b) => a.start - b.start);
    for (let index = 1; index < spans.length; index += 1) {
      const previous = spans[index - 1] as { start: number; end: number };
      const current = spans[index] as { start: number; end: number };
      // Intervals that only touch are fine.
      if (current.start < previous.end) {
        const first = `${timeOfMinutes(previous.start)}–${timeOfMinutes(previous.end)}`;
        const second = `${timeOfMinutes(current.start)}–${timeOfMinutes(current.end)}`;
        return `Horários de ${name} se sobrepõem: ${first} e ${second}.`;
      }
    }
  }
  if (count === 0) return "Informe ao menos um horário de funcionamento.";
  if (count > MAX_WEEK_INTERVALS) return "Informe no máximo 70 horários na semana.";
  return null;
}

export interface DayChange {
  label: string;
  before: string;
  after: string;
}

/** The days whose text differs; reordered or retyped times are no change. */
export function weekChanges(saved: WeekHours, edited: WeekHours): DayChange[] {
  return DAY_CODES.filter((day) => dayText(saved[day]) !== dayText(edited[day])).map((day) => ({
    label: DAY_LABELS[day],
    before: dayText(saved[day]),
    after: dayText(edited[day]),
  }));
}

// Editing in place: each change answers a new week and leaves the old one as it was.

export function addInterval(week: WeekHours, day: DayCode): WeekHours {
  return { ...week, [day]: [...week[day], { start: "", end: "" }] };
}

export function removeInterval(week: WeekHours, day: DayCode, index: number): WeekHours {
  return { ...week, [day]: week[day].filter((_interval, at) => at !== index) };
}

export function setIntervalTime(
  week: WeekHours,
  day: DayCode,
  index: number,
  field: keyof HoursInterval,
  value: string,
): WeekHours {
  return {
    ...week,
    [day]: week[day].map((interval, at) =>
      at === index ? { ...interval, [field]: value } : interval,
    ),
  };
}
