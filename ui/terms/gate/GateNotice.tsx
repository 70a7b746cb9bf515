import type { ReactNode } from "react";
import { LogoMark } from "../../frame/LogoMark";
import "../../frame/screens.css";
import "./termsGate.css";

/** A full-window notice of the terms gate: the logo, a title, a message and its buttons. */
export function GateNotice({
  title,
  message,
  danger = false,
  children,
}: {
  title: string;
  message: string;
  /** The message says what went wrong (error colour). */
  danger?: boolean;
  children: ReactNode;
}) {
  return (
    <div className="full-screen full-screen--centred">
      <div className="terms-notice">
        <LogoMark height={56} />
        <h1 className="terms-notice__title">{title}</h1>
        <p
          className={
            danger ? "terms-notice__message terms-notice__message--danger" : "terms-notice__message"
          }
          role={danger ? "alert" : undefined}
        >
          {message}
        </p>
        <div className="terms-notice__actions">{children}</div>
      </div>
    </div>
  );
}
