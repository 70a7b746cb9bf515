import type { Badge } from "./accountsVisibility";

export function Badges({ badges }: { badges: readonly Badge[] }) {
  return (
    <>
      {badges.map((badge) => (
        <span
          key={badge.text}
          className={
            badge.tone === null ? "settings-badge" : `settings-badge settings-badge--${badge.tone}`
          }
        >
          {badge.text}
        </span>
      ))}
    </>
  );
}
