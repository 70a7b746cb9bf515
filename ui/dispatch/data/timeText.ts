function pad(value: number): string {
  return String(value).padStart(2, "0");
}

/** HH:MM in local time. */
export function clockTime(iso: string): string {
  const date = new Date(iso);
  return Number.isNaN(date.getTime()) ? "—" : `${pad(date.getHours())}:${pad(date.getMinutes())}`;
}

/** DD/MM, HH:MM in local time. */
export function dayAndTime(iso: string): string {
  const date = new Date(iso);
  if (Number.isNaN(date.getTime())) return "—";
  return `${pad(date.getDate())}/${pad(date.getMonth() + 1)}, ${clockTime(iso)}`;
}

/** HH:MM when the moment is today by the local calendar, else DD/MM, HH:MM. */
export function whenText(iso: string, now: number): string {
  const date = new Date(iso);
  const today = new Date(now);
  const sameDay =
    date.getFullYear() === today.getFullYear() &&
    date.getMonth() === today.getMonth() &&
    date.getDate() === today.getDate();
  return sameDay ? clockTime(iso) : dayAndTime(iso);
}
