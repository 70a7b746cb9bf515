import { StatusPill } from "../pending/card/StatusPill";
import type { HeldPill } from "./heldPills";
import { NO_SHIFT_NOTE, SENDING_TEXT } from "./heldTexts";
import type { ToneLine } from "./heldView";

export function ToneLines({ lines }: { lines: readonly ToneLine[] }) {
  return lines.map((line) => (
    <p key={line.text} className={`held-line held-line--${line.tone}`}>
      {line.text}
    </p>
  ));
}

export function HeldPillRow({ pills }: { pills: readonly HeldPill[] }) {
  return (
    <div className="held-pills">
      {pills.map((pill) => (
        <StatusPill key={pill.label} tone={pill.tone}>
          {pill.label}
        </StatusPill>
      ))}
    </div>
  );
}

export interface HeldNotesProps {
  noShiftNote: boolean;
  sending: boolean;
  /** Placing or discarding failed. */
  error: string;
  /** "Já aceitei no Gestor" failed. */
  acceptError: string;
}

/** Under an order: why it cannot be placed, that it is being sent, and its failures. */
export function HeldNotes({ noShiftNote, sending, error, acceptError }: HeldNotesProps) {
  return (
    <>
      {noShiftNote && <p className="held-line held-line--muted">{NO_SHIFT_NOTE}</p>}
      {sending && (
        <p className="held-line held-line--muted" role="status">
          {SENDING_TEXT}
        </p>
      )}
      {error !== "" && (
        <p className="held-line held-line--danger" role="alert">
          {error}
        </p>
      )}
      {acceptError !== "" && (
        <p className="held-line held-line--danger" role="alert">
          {acceptError}
        </p>
      )}
    </>
  );
}
