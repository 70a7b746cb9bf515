import { Button } from "../../frame/controls/Button";
import { TextInput } from "../../frame/controls/TextInput";
import {
  addInterval,
  DAY_LABELS,
  removeInterval,
  setIntervalTime,
  type DayCode,
  type WeekHours,
} from "./weekHours";

export interface DayEditorProps {
  day: DayCode;
  week: WeekHours;
  disabled: boolean;
  onChange: (week: WeekHours) => void;
}

/** One day of the edited week: its intervals, "Remover" on each, and "Adicionar horário". */
export function DayEditor({ day, week, disabled, onChange }: DayEditorProps) {
  const label = DAY_LABELS[day];
  const intervals = week[day];
  return (
    <div className="hours-editor__day">
      <span className="hours-editor__label">{label}</span>
      <div className="hours-editor__intervals">
        {intervals.length === 0 && <span className="stores-muted">Fechada</span>}
        {intervals.map((interval, index) => {
          const position = String(index + 1);
          return (
            <div key={index} className="hours-editor__interval">
              <TextInput
                type="time"
                aria-label={`${label}: início do horário ${position}`}
                value={interval.start}
                disabled={disabled}
                onChange={(event) => {
                  onChange(setIntervalTime(week, day, index, "start", event.target.value));
                }}
              />
              <span>às</span>
              <TextInput
                type="time"
                aria-label={`${label}: fim do horário ${position}`}
                value={interval.end}
                disabled={disabled}
                onChange={(event) => {
                  onChange(setIntervalTime(week, day, index, "end", event.target.value));
                }}
              />
              <Button
                variant="secondary"
                size="small"
                disabled={disabled}
                onClick={() => {
                  onChange(removeInterval(week, day, index));
                }}
              >
                Remover
              </Button>
            </div>
          );
        })}
        <Button
          variant="outline"
          size="small"
          className="hours-editor__add"
          disabled={disabled}
          onClick={() => {
            onChange(addInterval(week, day));
          }}
        >
          Adicionar horário
        </Button>
      </div>
    </div>
  );
}
