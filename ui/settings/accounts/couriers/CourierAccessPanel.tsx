import { useEffect, useRef } from "react";
import { buildSettings } from "../../../frame/config";
import { Button } from "../../../frame/controls/Button";
import { copyText } from "../../contact/copyText";
import type { KeptCourierAccess } from "../useAccountsKeep";
import { accessLines } from "./courierAccess";
import { useCopyStatus } from "./useCopyStatus";

export interface CourierAccessPanelProps {
  access: KeptCourierAccess;
  /** True once per new registration: the panel then comes into view. */
  claimReveal: (arrival: number) => boolean;
  onClose: () => void;
}

/**
 * The sign-in data of a courier just registered, to hand over. The password is shown here only:
 * closing the panel or leaving the page loses it. Mounted with the access data as key, so new
 * data start without an old copy status.
 */
export function CourierAccessPanel({ access, claimReveal, onClose }: CourierAccessPanelProps) {
  const panel = useRef<HTMLDivElement>(null);
  const copy = useCopyStatus();
  const lines = accessLines(access, buildSettings.courierAppUrl);

  useEffect(() => {
    if (claimReveal(access.arrival)) panel.current?.scrollIntoView({ block: "nearest" });
  }, [access.arrival, claimReveal]);

  return (
    <div ref={panel} className="courier-access" role="group" aria-label="Dados de acesso">
      <div className="courier-access__header">
        <div>
          <h3 className="courier-access__title">Dados de acesso</h3>
          <p className="courier-access__name">{access.name}</p>
        </div>
        <Button variant="secondary" size="small" onClick={onClose}>
          Fechar
        </Button>
      </div>
      <pre className="courier-access__lines">{lines.join("\n")}</pre>
      <div className="courier-access__footer">
        <p className="courier-access__warning">A senha não será mostrada novamente.</p>
        <Button
          variant="outline"
          size="small"
          onClick={() => {
            void copyText(lines.join("\n")).then(copy.show);
          }}
        >
          Copiar
        </Button>
      </div>
      <p
        className={
          copy.status === null
            ? "courier-access__status"
            : `courier-access__status settings-status--${copy.status.tone}`
        }
        role="status"
      >
        {copy.status?.text}
      </p>
    </div>
  );
}
