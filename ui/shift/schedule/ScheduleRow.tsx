import { Tooltip } from "../../frame/controls/Tooltip";
import { IconButton } from "../../frame/controls/IconButton";
import { PhoneChip } from "../../dispatch/pending/card/PhoneChip";
import type { ShiftMotoboy } from "../../dispatch/records/types";
import { adjustmentsLabel } from "./scheduleTexts";

export interface ScheduleRowProps {
  courier: ShiftMotoboy;
  /** "Sem diária", "Diária R$ …", or null while the rate is unknown. */
  rateLine: string | null;
  /** Taking a courier off waits for the live channel. */
  connected: boolean;
  onAdjust: () => void;
  onTakeOff: () => void;
}

/** One scheduled courier: whether he is out, how to reach him, his rate and his adjustments. */
export function ScheduleRow({
  courier,
  rateLine,
  connected,
  onAdjust,
  onTakeOff,
}: ScheduleRowProps) {
  const state = courier.busy ? "Em rota" : "Livre";
  return (
    <li className="schedule-row" aria-label={courier.name}>
      <Tooltip label={state}>
        <span
          role="img"
          aria-label={state}
          className={`schedule-row__dot ${courier.busy ? "schedule-row__dot--busy" : ""}`}
        />
      </Tooltip>
      <span className="schedule-row__who">
        <span className="schedule-row__name">{courier.name}</span>
        <PhoneChip phone={courier.phone} />
        {rateLine !== null && <span className="schedule-row__rate">{rateLine}</span>}
      </span>
      <span className="schedule-row__actions">
        <button type="button" className="schedule-row__link" onClick={onAdjust}>
          {adjustmentsLabel(courier.adjustmentsCount)}
        </button>
        {connected && (
          <IconButton
            label="Tirar da escala"
            className="schedule-row__remove"
            icon={<RemoveIcon />}
            onClick={onTakeOff}
          />
        )}
      </span>
    </li>
  );
}

function RemoveIcon() {
  return (
    <svg
      width={16}
      height={16}
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      strokeWidth={2}
      strokeLinecap="round"
      aria-hidden="true"
    >
      <path d="M6 6l12 12M18 6L6 18" />
    </svg>
  );
}
