import { useState } from "react";
import { Button } from "../../frame/controls/Button";
import { LogoMark } from "../../frame/LogoMark";
import { TermsText } from "../text/TermsText";
import { acceptanceLine, TERMS_TITLE } from "../text/termsText";
import { useLeaveToLogin } from "../useLeaveToLogin";
import { useAcceptance, type AcceptanceHandlers } from "./useAcceptance";
import "./termsAcceptance.css";

export interface TermsAcceptanceScreenProps extends AcceptanceHandlers {
  storeName: string;
}

/** The whole window: the terms to read, and the owner's acceptance in the store's name. */
export function TermsAcceptanceScreen({
  storeName,
  onAccepted,
  onNotCarried,
}: TermsAcceptanceScreenProps) {
  const [agreed, setAgreed] = useState(false);
  const { accepting, error, accept } = useAcceptance({ onAccepted, onNotCarried });
  const { leaving, leave } = useLeaveToLogin();
  return (
    <div className="terms-acceptance">
      <div className="terms-acceptance__top">
        <div className="terms-acceptance__brand">
          <LogoMark height={28} />
          <span>Zumbra</span>
        </div>
        <Button variant="secondary" size="small" loading={leaving} onClick={leave}>
          Sair
        </Button>
      </div>
      <section className="terms-acceptance__reading" aria-label={TERMS_TITLE} tabIndex={0}>
        <div className="terms-acceptance__page">
          <h1 className="terms-acceptance__title">{TERMS_TITLE}</h1>
          <TermsText sectionHeading="h2" />
        </div>
      </section>
      <div className="terms-acceptance__bottom">
        <div className="terms-acceptance__page terms-acceptance__agreement">
          <label className="terms-acceptance__check">
            <input
              type="checkbox"
              checked={agreed}
              disabled={accepting}
              onChange={(event) => {
                setAgreed(event.target.checked);
              }}
            />
            {acceptanceLine(storeName)}
          </label>
          {error !== null && (
            <p className="terms-acceptance__error" role="alert">
              {error}
            </p>
          )}
          <Button
            variant="primary"
            disabled={!agreed || leaving}
            loading={accepting}
            onClick={() => {
              void accept();
            }}
          >
            {accepting ? "Aceitando…" : "Aceitar"}
          </Button>
        </div>
      </div>
    </div>
  );
}
