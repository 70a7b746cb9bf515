import { useId, useMemo, useRef } from "react";
import { AdjustmentsDialog } from "../adjustments/AdjustmentsDialog";
import { rateOf } from "./dailyRateMap";
import { DailyRateDialog } from "./DailyRateDialog";
import { SchedulePanel } from "./SchedulePanel";
import { SchedulePicker } from "./SchedulePicker";
import { freeCountText } from "./scheduleTexts";
import { useOutsidePress } from "./useOutsidePress";
import { useShiftSchedule, type ShiftScheduleInputs } from "./useShiftSchedule";
import "./schedule.css";

export interface ShiftScheduleListProps extends ShiftScheduleInputs {
  /** The dashboard's shift data has loaded once. */
  ready: boolean;
  /** The live channel is connected: roster changes wait for it. */
  connected: boolean;
}

/** The header's courier list: who is free, the roster, scheduling, rates and adjustments. */
export function ShiftScheduleList(props: ShiftScheduleListProps) {
  const { shift, roster, connected } = props;
  const schedule = useShiftSchedule(props);
  const { list, picker, ask, rates, rateDialog, adjustments } = schedule;
  const boxRef = useRef<HTMLDivElement>(null);
  const panelId = useId();
  useOutsidePress(boxRef, list.open, list.close);
  const rosterIds = useMemo(() => new Set(roster.map((courier) => courier.motoboyId)), [roster]);
  const adjusted = adjustments.courier;

  return (
    <>
      <div ref={boxRef} className="schedule-list">
        <button
          type="button"
          className="schedule-toggle"
          aria-expanded={list.open}
          aria-controls={list.open ? panelId : undefined}
          onClick={list.toggle}
        >
          <span className="schedule-toggle__dot" aria-hidden="true" />
          {freeCountText(roster, props.ready)}
          <svg
            className={`schedule-toggle__chevron ${list.open ? "schedule-toggle__chevron--open" : ""}`}
            width={14}
            height={14}
            viewBox="0 0 24 24"
            fill="none"
            stroke="currentColor"
            strokeWidth={2}
            aria-hidden="true"
          >
            <path d="M6 9l6 6 6-6" />
          </svg>
        </button>
        {list.open && (
          <SchedulePanel
            id={panelId}
            roster={roster}
            error={list.error}
            rates={rates}
            connected={connected}
            ask={ask}
            onAdjust={(courier) => {
              adjustments.open({ motoboyId: courier.motoboyId, name: courier.name });
            }}
            onTakeOff={schedule.takeOff}
            onOpenPicker={picker.openPicker}
          />
        )}
      </div>
      {picker.open && (
        <SchedulePicker
          rosterIds={rosterIds}
          adding={picker.adding}
          addError={picker.addError}
          onPick={picker.pick}
          onClose={picker.close}
        />
      )}
      {adjusted !== null && (
        <AdjustmentsDialog
          shiftId={shift.id}
          courier={adjusted}
          dailyRate={rateOf(rates, adjusted.motoboyId)}
          rateEditable={shift.status === "OPEN"}
          onChanged={() => void props.reload()}
          onClose={adjustments.close}
          onChangeRate={() => {
            rateDialog.openEdit(adjusted, rateOf(rates, adjusted.motoboyId));
          }}
        />
      )}
      {rateDialog.dialog !== null && (
        <DailyRateDialog
          dialog={rateDialog.dialog}
          onType={rateDialog.type}
          onConfirm={rateDialog.confirm}
          onCancel={rateDialog.cancel}
        />
      )}
    </>
  );
}
