import { IconButton } from "../../frame/controls/IconButton";
import { monthLabel, monthOf, sameMonth, type Month } from "./months";

export interface MonthSelectorProps {
  month: Month;
  onChange: (delta: number) => void;
}

/** "‹ janeiro de 2025 ›"; the months to come are not offered. */
export function MonthSelector({ month, onChange }: MonthSelectorProps) {
  const current = sameMonth(month, monthOf(new Date()));
  return (
    <div className="reports-month">
      <IconButton
        label="Mês anterior"
        icon={<span aria-hidden="true">‹</span>}
        onClick={() => {
          onChange(-1);
        }}
      />
      <span className="reports-month__label" aria-live="polite">
        {monthLabel(month)}
      </span>
      <IconButton
        label="Próximo mês"
        icon={<span aria-hidden="true">›</span>}
        disabled={current}
        onClick={() => {
          onChange(1);
        }}
      />
    </div>
  );
}
