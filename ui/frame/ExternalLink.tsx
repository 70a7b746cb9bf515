import type { MouseEvent, ReactNode } from "react";
import { isShellMode } from "./mode";
import { openExternalUrl } from "./openExternalUrl";

export interface ExternalLinkProps {
  href: string;
  className?: string;
  title?: string;
  /** An address handled by another program (mailto:, tel:, whatsapp:). */
  program?: boolean;
  children: ReactNode;
}

/** A link that leaves the UI: through the shell in shell mode, as an ordinary anchor otherwise. */
export function ExternalLink({
  href,
  className,
  title,
  program = false,
  children,
}: ExternalLinkProps) {
  const handleClick = (event: MouseEvent<HTMLAnchorElement>) => {
    if (!isShellMode()) return;
    event.preventDefault();
    event.stopPropagation();
    openExternalUrl(href).catch(() => {
      // Nothing sensible to show; the link stays where it is.
    });
  };
  const newTab = program ? {} : { target: "_blank", rel: "noopener noreferrer" };
  return (
    <a href={href} className={className} title={title} onClick={handleClick} {...newTab}>
      {children}
    </a>
  );
}
