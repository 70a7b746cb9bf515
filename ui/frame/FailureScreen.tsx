import { Button } from "./controls/Button";
import { RetryIcon } from "./controls/icons";
import { SupportLine } from "./SupportLine";
import "./screens.css";

export function FailureScreen({ onRetry }: { onRetry: () => void }) {
  return (
    <div className="full-screen full-screen--centred">
      <div className="failure-screen" role="alert">
        <h1 className="failure-screen__title">Não foi possível exibir a tela</h1>
        <p className="failure-screen__text">
          Tente novamente. Se o erro continuar, avise o suporte.
        </p>
        <SupportLine className="failure-screen__support" />
        <Button variant="primary" icon={<RetryIcon size={16} />} onClick={onRetry}>
          Tentar novamente
        </Button>
      </div>
    </div>
  );
}
