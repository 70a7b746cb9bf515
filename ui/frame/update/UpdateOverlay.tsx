import type { ReactNode } from "react";
import { Button } from "../controls/Button";
import { LogoMark } from "../LogoMark";
import { SupportLine } from "../SupportLine";
import type { GatePhase } from "./gatePhase";
import { progressPercent, type UpdateProgress } from "./updateProgress";
import "./updateGate.css";

export const FAILED_SUFFIX =
  " O Zumbra continua funcionando. A atualização será tentada novamente na próxima abertura.";

function ProgressBar({ progress }: { progress: UpdateProgress | null }) {
  const percent = progressPercent(progress);
  return (
    <div
      className="update-progress"
      role="progressbar"
      aria-label="Progresso da atualização"
      aria-valuemin={0}
      aria-valuemax={100}
      aria-valuenow={percent ?? undefined}
    >
      {percent === null ? (
        <div className="update-progress__fill update-progress__fill--pulsing" />
      ) : (
        <div className="update-progress__fill" style={{ width: `${percent}%` }} />
      )}
    </div>
  );
}

function Overlay({
  title,
  message,
  children,
}: {
  title: string;
  message?: string;
  children?: ReactNode;
}) {
  return (
    <div className="update-overlay" role="status" aria-live="polite">
      <div className="update-overlay__body">
        <LogoMark height={56} />
        <h1 className="update-overlay__title">{title}</h1>
        {message !== undefined && <p className="update-overlay__message">{message}</p>}
        {children}
      </div>
    </div>
  );
}

/** The full-window notice of the gate's phase; nothing while the program is in normal use. */
export function UpdateOverlay({ phase, onBack }: { phase: GatePhase; onBack: () => void }) {
  switch (phase.kind) {
    case "running":
      return null;
    case "starting":
      return <Overlay title="Abrindo o Zumbra…" />;
    case "updating":
      return (
        <Overlay
          title="Atualizando o Zumbra…"
          message="Não feche o Zumbra. Ele será reiniciado automaticamente na nova versão."
        >
          <ProgressBar progress={phase.progress} />
        </Overlay>
      );
    case "failed":
      return (
        <Overlay title="Atualização não concluída" message={phase.message + FAILED_SUFFIX}>
          <Button variant="secondary" onClick={onBack}>
            Voltar ao painel
          </Button>
          <SupportLine className="update-overlay__support" />
        </Overlay>
      );
  }
}
