import type { ReactNode } from "react";
import type { RouteCollectionChip } from "../../orders/money/routeCollection";
import { AlertPillIcon, PILL_ICONS } from "../pending/card/pillIcons";
import { StatusPill, type PillTone } from "../pending/card/StatusPill";

const PIX_ICON = (
  <svg
    className="status-pill__icon"
    width={12}
    height={12}
    viewBox="0 0 24 24"
    fill="none"
    stroke="currentColor"
    strokeWidth={2.2}
    strokeLinejoin="round"
    aria-hidden="true"
    focusable="false"
  >
    <path d="M12 2 22 12 12 22 2 12Z" />
    <path d="M8 12h8" />
  </svg>
);

const LOOK: Record<RouteCollectionChip["key"], { tone: PillTone; icon: ReactNode }> = {
  card: { tone: "info", icon: PILL_ICONS.card },
  change: { tone: "success", icon: PILL_ICONS.change },
  pix: { tone: "info", icon: PIX_ICON },
  unknown: { tone: "warning", icon: AlertPillIcon },
};

/** "Máquina", "Troco", "Pix" or "Cobrança", with its full line as tooltip. */
export function CollectionChip({ chip }: { chip: RouteCollectionChip }) {
  const look = LOOK[chip.key];
  return (
    <StatusPill tone={look.tone} icon={look.icon} detail={chip.tooltip}>
      {chip.text}
    </StatusPill>
  );
}
