import { useId } from "react";
import { whenText } from "../../dispatch/data/timeText";
import { Button } from "../../frame/controls/Button";

export interface CloseShiftButtonProps {
  openedAt: string;
  /** The header clock (60 s). */
  now: number;
  busy: boolean;
  disabled: boolean;
  onPress: () => void;
}

/** The header's "Fechar turno", telling since when the shift is open. */
export function CloseShiftButton({
  openedAt,
  now,
  busy,
  disabled,
  onPress,
}: CloseShiftButtonProps) {
  const descriptionId = useId();
  const since = `Turno aberto desde ${whenText(openedAt, now)}`;
  return (
    <span title={since}>
      <Button
        variant="secondary"
        size="small"
        disabled={disabled || busy}
        aria-describedby={descriptionId}
        onClick={onPress}
      >
        {busy ? "Fechando…" : "Fechar turno"}
      </Button>
      <span id={descriptionId} hidden>
        {since}
      </span>
    </span>
  );
}
