import type { ReactNode } from "react";
import { Tooltip } from "../../../frame/controls/Tooltip";
import { PILL_ICONS } from "./pillIcons";
import "./statusPill.css";

export type PillTone =
  "success" | "warning" | "danger" | "info" | "neutral" | "grouped" | "problem";

export type PillKind =
  | "cash"
  | "change"
  | "noChange"
  | "delivered"
  | "card"
  | "drink"
  | "fulfillment"
  | "gestor"
  | "cancellationRequested"
  | "alreadyDispatched"
  | "cancelled"
  | "approximateLocation"
  | "withPhoto"
  | "grouped";

export const TONE_OF_KIND: Record<PillKind, PillTone> = {
  cash: "success",
  change: "success",
  noChange: "success",
  delivered: "success",
  card: "info",
  drink: "info",
  fulfillment: "info",
  gestor: "warning",
  cancellationRequested: "warning",
  alreadyDispatched: "warning",
  cancelled: "danger",
  approximateLocation: "neutral",
  withPhoto: "neutral",
  grouped: "grouped",
};

export interface StatusPillProps {
  kind?: PillKind;
  /** Wins over the kind's tone. */
  tone?: PillTone;
  /** An icon in place of the kind's own. */
  icon?: ReactNode;
  /** Tooltip, also read by screen readers after the text. */
  detail?: string;
  children: ReactNode;
}

/** A small rounded label whose colour tells what kind of fact it states. */
export function StatusPill({ kind, tone, icon, detail, children }: StatusPillProps) {
  const shownTone = tone ?? (kind !== undefined ? TONE_OF_KIND[kind] : "neutral");
  const shownIcon = icon ?? (kind !== undefined ? PILL_ICONS[kind] : null);
  const pill = (
    <span className={`status-pill status-pill--${shownTone}`}>
      {shownIcon}
      <span>{children}</span>
      {detail !== undefined && <span className="visually-hidden">{`: ${detail}`}</span>}
    </span>
  );
  return detail === undefined ? pill : <Tooltip label={detail}>{pill}</Tooltip>;
}
