import { useRef, useState } from "react";
import { Button } from "../../frame/controls/Button";
import { IconButton } from "../../frame/controls/IconButton";
import { addDays, dayLabel, isBeforeToday, pickedDay } from "./days";

export interface DayNavigationProps {
  day: string;
  today: string;
  onChange: (day: string) => void;
}

type PickerInput = HTMLInputElement & { showPicker?: () => void };

/** "‹ Hoje ›" and "Escolher dia"; days after today are not offered. */
export function DayNavigation({ day, today, onChange }: DayNavigationProps) {
  const picker = useRef<PickerInput>(null);
  // Where the platform has no picker to open, the date field itself is shown.
  const [fieldShown, setFieldShown] = useState(false);

  const openPicker = () => {
    const input = picker.current;
    if (input === null) return;
    try {
      if (typeof input.showPicker !== "function") throw new Error("no date picker");
      input.showPicker();
    } catch {
      setFieldShown(true);
      input.focus();
    }
  };

  return (
    <div className="ifood-day-nav">
      <IconButton
        label="Dia anterior"
        icon={<span aria-hidden="true">‹</span>}
        onClick={() => {
          onChange(addDays(day, -1));
        }}
      />
      <span className="ifood-day-nav__label">{dayLabel(day, today)}</span>
      <IconButton
        label="Próximo dia"
        icon={<span aria-hidden="true">›</span>}
        disabled={!isBeforeToday(day, today)}
        onClick={() => {
          onChange(addDays(day, 1));
        }}
      />
      <Button variant="secondary" size="small" onClick={openPicker}>
        Escolher dia
      </Button>
      <input
        ref={picker}
        type="date"
        className={fieldShown ? "ifood-day-nav__field" : "visually-hidden"}
        tabIndex={fieldShown ? 0 : -1}
        aria-label="Dia a mostrar"
        max={today}
        value={day}
        onChange={(event) => {
          const chosen = pickedDay(event.target.value, today);
          if (chosen !== null && chosen !== day) onChange(chosen);
        }}
      />
    </div>
  );
}
