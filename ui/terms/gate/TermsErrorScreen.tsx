import { Button } from "../../frame/controls/Button";
import { RetryIcon } from "../../frame/controls/icons";
import { TERMS_SHORT_TITLE } from "../messages";
import { useLeaveToLogin } from "../useLeaveToLogin";
import { GateNotice } from "./GateNotice";

/** The terms could not be read: the owner may try again or leave. */
export function TermsErrorScreen({ message, onRetry }: { message: string; onRetry: () => void }) {
  const { leaving, leave } = useLeaveToLogin();
  return (
    <GateNotice title={TERMS_SHORT_TITLE} message={message} danger>
      <Button variant="primary" icon={<RetryIcon size={16} />} disabled={leaving} onClick={onRetry}>
        Tentar novamente
      </Button>
      <Button variant="secondary" loading={leaving} onClick={leave}>
        Sair
      </Button>
    </GateNotice>
  );
}
