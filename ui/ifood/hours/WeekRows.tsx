import { DAY_CODES, DAY_LABELS, dayText, type WeekHours } from "./weekHours";

/** The saved week, one row per day. */
export function WeekRows({ week }: { week: WeekHours }) {
  return (
    <dl className="hours-week">
      {DAY_CODES.map((day) => {
        const text = dayText(week[day]);
        return (
          <div key={day} className="hours-week__row">
            <dt>{DAY_LABELS[day]}</dt>
            <dd className={text === "Fechada" ? "stores-muted" : undefined}>{text}</dd>
          </div>
        );
      })}
    </dl>
  );
}
