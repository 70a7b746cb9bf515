import { Button } from "../controls/Button";
import { Tooltip } from "../controls/Tooltip";
import { useUpdateStatus } from "./updateContext";
import "./updateGate.css";

/** Offered in the title bar while a newer version waits to be installed. */
export function UpdateNowButton() {
  const { availableVersion, installNow } = useUpdateStatus();
  if (availableVersion === null) return null;
  return (
    <div className="update-now">
      <Tooltip
        label={`Nova versão disponível (${availableVersion}). O Zumbra será reiniciado para concluir a atualização.`}
      >
        <Button
          variant="primary"
          size="small"
          onClick={() => {
            void installNow();
          }}
        >
          Atualizar agora
        </Button>
      </Tooltip>
    </div>
  );
}
