import type { ReactNode } from "react";
import type { PillKind } from "./StatusPill";

function PillIcon({ children }: { children: ReactNode }) {
  return (
    <svg
      className="status-pill__icon"
      width={12}
      height={12}
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      strokeWidth={2.2}
      strokeLinecap="round"
      strokeLinejoin="round"
      aria-hidden="true"
      focusable="false"
    >
      {children}
    </svg>
  );
}

export const RetryPillIcon = (
  <PillIcon>
    <path d="M3 12a9 9 0 1 0 3-6.7L3 8" />
    <path d="M3 3v5h5" />
  </PillIcon>
);

export const AlertPillIcon = (
  <PillIcon>
    <path d="M12 3 2 21h20L12 3Z" />
    <path d="M12 10v5M12 18h.01" />
  </PillIcon>
);

const money = (
  <PillIcon>
    <rect x="2" y="6" width="20" height="12" rx="2" />
    <circle cx="12" cy="12" r="2.5" />
  </PillIcon>
);
const check = (
  <PillIcon>
    <path d="m5 12 5 5 9-10" />
  </PillIcon>
);
const card = (
  <PillIcon>
    <rect x="2" y="5" width="20" height="14" rx="2" />
    <path d="M2 10h20" />
  </PillIcon>
);
const clock = (
  <PillIcon>
    <circle cx="12" cy="12" r="9" />
    <path d="M12 7v5l3 2" />
  </PillIcon>
);

export const PILL_ICONS: Record<PillKind, ReactNode> = {
  cash: money,
  change: money,
  noChange: money,
  delivered: check,
  card,
  drink: (
    <PillIcon>
      <path d="M7 3h10l-1.5 18h-7L7 3Z" />
      <path d="M7.5 8h9" />
    </PillIcon>
  ),
  fulfillment: (
    <PillIcon>
      <path d="M4 8h16l-1.5 12h-13L4 8Z" />
      <path d="M9 8V6a3 3 0 0 1 6 0v2" />
    </PillIcon>
  ),
  gestor: clock,
  cancellationRequested: AlertPillIcon,
  alreadyDispatched: clock,
  cancelled: (
    <PillIcon>
      <path d="M6 6l12 12M18 6 6 18" />
    </PillIcon>
  ),
  approximateLocation: (
    <PillIcon>
      <path d="M12 21s7-6.2 7-12a7 7 0 0 0-14 0c0 5.8 7 12 7 12Z" />
      <circle cx="12" cy="9" r="2.5" />
    </PillIcon>
  ),
  withPhoto: (
    <PillIcon>
      <rect x="3" y="6" width="18" height="14" rx="2" />
      <circle cx="12" cy="13" r="3.5" />
      <path d="M9 6l1.5-2h3L15 6" />
    </PillIcon>
  ),
  grouped: (
    <PillIcon>
      <rect x="3" y="3" width="8" height="8" rx="1.5" />
      <rect x="13" y="13" width="8" height="8" rx="1.5" />
    </PillIcon>
  ),
};
