import { useCallback, useState } from "react";
import { Button } from "../../frame/controls/Button";
import { useRealtimeChannel } from "../../service/useRealtimeChannel";
import { FEEDBACK_TITLE, FeedbackDialog } from "./FeedbackDialog";

/**
 * The settings page's header button for the feedback form. It keeps the real-time channel
 * connected while shown, so the report can tell whether the console was online.
 */
export function FeedbackButton() {
  const online = useRealtimeChannel();
  const [open, setOpen] = useState(false);
  const close = useCallback(() => {
    setOpen(false);
  }, []);
  return (
    <>
      <Button
        variant="secondary"
        size="small"
        onClick={() => {
          setOpen(true);
        }}
      >
        {FEEDBACK_TITLE}
      </Button>
      {open && <FeedbackDialog online={online} onClose={close} />}
    </>
  );
}
