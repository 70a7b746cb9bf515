import type { MouseEvent, ReactNode } from "react";
import { shellBridge } from "./mode";
import { openThroughShell } from "./openExternalUrl";

export interface ExternalLinkProps {
  href: string;
  className?: string;
  title?: string;
  /** An address handled by another program (mailto:, tel:, whatsapp:): followed in place. */
  program?: boolean;
  /** Opened through the shell when `href` cannot be. */
  fallbackHref?: string;
  /** The browser window the link opens in. */
  windowName?: string;
  children: ReactNode;
}

function browserTarget(program: boolean, windowName: string | undefined) {
  if (windowName !== undefined) return { target: windowName, rel: "noreferrer" };
  if (program) return {};
  return { target: "_blank", rel: "noopener noreferrer" };
}

/**
 * A link that leaves the UI. In shell mode the shell opens it and the web view stays where it is;
 * in a browser the anchor is followed. Its click never reaches the card or row around it.
 */
export function ExternalLink({
  href,
  className,
  title,
  program = false,
  fallbackHref,
  windowName,
  children,
}: ExternalLinkProps) {
  const handleClick = (event: MouseEvent<HTMLAnchorElement>) => {
    event.stopPropagation();
    const bridge = shellBridge();
    if (!bridge) return;
    event.preventDefault();
    openThroughShell(bridge, href, fallbackHref).catch(() => {
      // Nothing sensible to show; the link stays where it is.
    });
  };
  return (
    <a
      href={href}
      className={className}
      title={title}
      onClick={handleClick}
      {...browserTarget(program, windowName)}
    >
      {children}
    </a>
  );
}
