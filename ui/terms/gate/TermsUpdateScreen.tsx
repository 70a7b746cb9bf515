import { Button } from "../../frame/controls/Button";
import { useUpdateStatus } from "../../frame/update/updateContext";
import { UPDATE_MESSAGE, UPDATE_TITLE } from "../messages";
import { useLeaveToLogin } from "../useLeaveToLogin";
import { GateNotice } from "./GateNotice";

/** The terms in force are newer than this panel: it must be updated before the owner goes on. */
export function TermsUpdateScreen() {
  const { availableVersion, installNow } = useUpdateStatus();
  const { leaving, leave } = useLeaveToLogin();
  return (
    <GateNotice title={UPDATE_TITLE} message={UPDATE_MESSAGE}>
      {availableVersion !== null && (
        <Button
          variant="primary"
          disabled={leaving}
          onClick={() => {
            void installNow();
          }}
        >
          Atualizar agora
        </Button>
      )}
      <Button variant="secondary" loading={leaving} onClick={leave}>
        Sair
      </Button>
    </GateNotice>
  );
}
