import { useEffect, useState, type MouseEvent } from "react";
import { Tooltip } from "../../../frame/controls/Tooltip";
import { copyText } from "../../../settings/contact/copyText";
import { phoneDisplayText } from "../../../settings/contact/phone";
import { WhatsappLink } from "../../../settings/contact/WhatsappLink";
import { whatsappLink } from "../../../settings/contact/whatsappLink";
import { useWhatsappTarget } from "../../../settings/contact/whatsappTarget";
import "./phoneChip.css";

export const COPIED_MARK_MS = 1_600;

export interface PhoneChipProps {
  phone: string | null | undefined;
  /** A separate small "WhatsApp" button beside the number. */
  withWhatsappButton?: boolean;
}

const stop = (event: MouseEvent) => {
  event.stopPropagation();
};

/** A phone number that opens WhatsApp when it can and copies itself; its presses stay its own. */
export function PhoneChip({ phone, withWhatsappButton = false }: PhoneChipProps) {
  const shown = phoneDisplayText(phone);
  const target = useWhatsappTarget();
  const [copied, setCopied] = useState(false);

  useEffect(() => {
    if (!copied) return undefined;
    const timer = setTimeout(() => {
      setCopied(false);
    }, COPIED_MARK_MS);
    return () => {
      clearTimeout(timer);
    };
  }, [copied]);

  if (shown === null) return null;
  const linked = whatsappLink(phone, target) !== null;
  const linkTitle = target === "web" ? "Abrir no WhatsApp Web" : "Abrir no WhatsApp Desktop";
  const copy = (event: MouseEvent) => {
    event.stopPropagation();
    void copyText(shown).then((done) => {
      if (done) setCopied(true);
    });
  };

  return (
    <span className="phone-chip" onClick={stop}>
      {linked ? (
        <WhatsappLink phone={phone} className="phone-chip__number" title={linkTitle}>
          {shown}
        </WhatsappLink>
      ) : (
        <span className="phone-chip__number">{shown}</span>
      )}
      {copied ? (
        <span className="phone-chip__copied" role="status">
          Copiado.
        </span>
      ) : (
        <Tooltip label="Copiar telefone">
          <button
            type="button"
            className="phone-chip__copy"
            aria-label={`Copiar telefone ${shown}`}
            onClick={copy}
          >
            <svg
              width={14}
              height={14}
              viewBox="0 0 24 24"
              fill="none"
              stroke="currentColor"
              strokeWidth={2}
              aria-hidden="true"
            >
              <rect x="9" y="9" width="12" height="12" rx="2" />
              <path d="M5 15V5a2 2 0 0 1 2-2h10" />
            </svg>
          </button>
        </Tooltip>
      )}
      {withWhatsappButton && linked && (
        <WhatsappLink phone={phone} className="phone-chip__whatsapp" title={linkTitle}>
          WhatsApp
        </WhatsappLink>
      )}
    </span>
  );
}
