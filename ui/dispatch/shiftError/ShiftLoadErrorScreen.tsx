import { Button } from "../../frame/controls/Button";
import { LogOutIcon } from "../../frame/controls/icons";
import { LogoMark } from "../../frame/LogoMark";
import "../../frame/screens.css";
import { useRealtimeChannel } from "../../service/useRealtimeChannel";
import { useLogout } from "../header/useLogout";

export interface ShiftLoadErrorScreenProps {
  error: string;
  retrying: boolean;
  onRetry: () => void;
}

/**
 * The current shift could not be read. The channel is connected here too, so its first
 * connection already retries (see the shift watcher).
 */
export function ShiftLoadErrorScreen({ error, retrying, onRetry }: ShiftLoadErrorScreenProps) {
  useRealtimeChannel();
  const { leaving, logout } = useLogout();
  return (
    <div className="full-screen full-screen--centred">
      <main className="failure-screen">
        <LogoMark height={40} color="var(--color-primary)" />
        <h1 className="failure-screen__title">Não foi possível carregar o turno</h1>
        <p className="failure-screen__text" role="alert">
          {error}
        </p>
        <Button loading={retrying} onClick={onRetry}>
          {retrying ? "Tentando…" : "Tentar novamente"}
        </Button>
        <Button
          variant="secondary"
          icon={<LogOutIcon size={16} />}
          loading={leaving}
          onClick={() => void logout()}
        >
          Sair
        </Button>
      </main>
    </div>
  );
}
