import { useId, type MouseEvent } from "react";
import { Button } from "../../frame/controls/Button";
import { Tooltip } from "../../frame/controls/Tooltip";
import type { PrintAvailability } from "./print/printAvailability";

export interface PdfButtonProps {
  label: string;
  availability: PrintAvailability;
  onPrint: () => void;
}

/** A small "Gerar PDF" button; while printing is not available it says why in its tooltip. */
export function PdfButton({ label, availability, onPrint }: PdfButtonProps) {
  const hintId = useId();
  const hint = availability.available ? null : availability.hint;
  const button = (
    <Button
      variant="secondary"
      size="small"
      disabled={!availability.available}
      aria-describedby={hint === null ? undefined : hintId}
      onClick={(event: MouseEvent) => {
        // The courier card under the button must not open or close.
        event.stopPropagation();
        onPrint();
      }}
    >
      {label}
    </Button>
  );
  if (hint === null) return button;
  return (
    <>
      <Tooltip label={hint}>{button}</Tooltip>
      <span id={hintId} className="visually-hidden">
        {hint}
      </span>
    </>
  );
}
