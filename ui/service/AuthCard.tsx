import type { ReactNode } from "react";
import "../frame/screens.css";
import "./auth.css";

/** The centred card of the signed-out screens, under a white band with the full logo. */
export function AuthCard({ children }: { children: ReactNode }) {
  return (
    <div className="full-screen full-screen--centred">
      <div className="auth-card">
        <div className="auth-card__band">
          <img className="auth-card__logo" src="/logo-completa.svg" alt="Zumbra" />
        </div>
        <div className="auth-card__content">{children}</div>
      </div>
    </div>
  );
}
