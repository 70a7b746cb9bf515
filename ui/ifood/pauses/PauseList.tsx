import { Button } from "../../frame/controls/Button";
import { Tooltip } from "../../frame/controls/Tooltip";
import { pauseRangeText, type ListedPause, type Pause } from "./pause";

export interface PauseListProps {
  listed: readonly ListedPause[];
  canManage: boolean;
  /** A create or an end of this store is running. */
  busy: boolean;
  isEnding: (pauseId: string) => boolean;
  onEnd: (pause: Pause) => void;
}

/** The store's active and scheduled pauses, earliest first. */
export function PauseList({ listed, canManage, busy, isEnding, onEnd }: PauseListProps) {
  if (listed.length === 0) return <p className="stores-muted">Nenhuma pausa ativa.</p>;
  return (
    <ul className="pauses-list">
      {listed.map(({ pause, active, waiting }, index) => (
        <li key={pause.id === "" ? `sem-id-${String(index)}` : pause.id} className="pauses-row">
          <div className="pauses-row__text">
            <strong>{pause.description === "" ? "Sem motivo" : pause.description}</strong>
            <span className="stores-muted">{pauseRangeText(pause)}</span>
            <span className="pauses-row__marks">
              <span className={`store-pill store-pill--${active ? "warning" : "neutral"}`}>
                {active ? "Ativa" : "Agendada"}
              </span>
              {waiting && (
                <Tooltip label="O iFood aceitou a pausa e leva alguns minutos para exibi-la.">
                  <span className="pauses-row__waiting" tabIndex={0}>
                    Confirmando no iFood
                  </span>
                </Tooltip>
              )}
            </span>
          </div>
          {canManage && pause.id !== "" && (
            <Button
              variant="secondary"
              size="small"
              disabled={busy}
              onClick={() => {
                onEnd(pause);
              }}
            >
              {isEnding(pause.id) ? "Encerrando…" : "Encerrar pausa"}
            </Button>
          )}
        </li>
      ))}
    </ul>
  );
}
