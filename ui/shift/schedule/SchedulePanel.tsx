import { Button } from "../../frame/controls/Button";
import type { ShiftMotoboy } from "../../dispatch/records/types";
import { askBoxTicked } from "./askDailyRate";
import { rateOf, type DailyRateMap } from "./dailyRateMap";
import { dailyRateLine } from "./dailyRateRules";
import { ScheduleRow } from "./ScheduleRow";
import { EMPTY_SCHEDULE_TEXT } from "./scheduleTexts";
import type { AskDailyRateHandle } from "./useAskDailyRate";

export interface SchedulePanelProps {
  id: string;
  roster: readonly ShiftMotoboy[];
  error: string | null;
  rates: DailyRateMap;
  connected: boolean;
  ask: Pick<AskDailyRateHandle, "value" | "saving" | "error" | "toggle">;
  onAdjust: (courier: ShiftMotoboy) => void;
  onTakeOff: (courier: ShiftMotoboy) => void;
  onOpenPicker: () => void;
}

/** The drop-down under the schedule toggle. */
export function SchedulePanel(props: SchedulePanelProps) {
  const { roster, ask } = props;
  return (
    <div id={props.id} className="schedule-panel" role="region" aria-label="Escala do turno">
      {props.error !== null && (
        <p className="schedule-panel__error" role="alert">
          {props.error}
        </p>
      )}
      {roster.length === 0 && <p className="schedule-panel__empty">{EMPTY_SCHEDULE_TEXT}</p>}
      {roster.length > 0 && (
        <ul className="schedule-panel__rows">
          {roster.map((courier) => (
            <ScheduleRow
              key={courier.motoboyId}
              courier={courier}
              rateLine={dailyRateLine(rateOf(props.rates, courier.motoboyId))}
              connected={props.connected}
              onAdjust={() => {
                props.onAdjust(courier);
              }}
              onTakeOff={() => {
                props.onTakeOff(courier);
              }}
            />
          ))}
        </ul>
      )}
      <Button
        variant="outline"
        size="small"
        fullWidth
        disabled={!props.connected}
        onClick={props.onOpenPicker}
      >
        + Escalar motoboy
      </Button>
      <label className="schedule-panel__ask">
        <input
          id="ask-daily-rate"
          type="checkbox"
          checked={askBoxTicked(ask.value)}
          disabled={ask.saving}
          onChange={ask.toggle}
        />
        Perguntar a diária ao escalar
      </label>
      {ask.error !== null && (
        <p className="schedule-panel__ask-error" role="alert">
          {ask.error}
        </p>
      )}
    </div>
  );
}
