import type { ReactNode } from "react";
import { ExternalLink } from "../../frame/ExternalLink";
import { whatsappLink } from "./whatsappLink";
import { useWhatsappTarget, whatsappTarget, type WhatsappTargetPreference } from "./whatsappTarget";

export interface WhatsappLinkProps {
  phone: string | null | undefined;
  className?: string;
  title?: string;
  preference?: WhatsappTargetPreference;
  children: ReactNode;
}

/** Opens a conversation with the phone where the user prefers; nothing for an invalid number. */
export function WhatsappLink({
  phone,
  className,
  title,
  preference = whatsappTarget,
  children,
}: WhatsappLinkProps) {
  const link = whatsappLink(phone, useWhatsappTarget(preference));
  if (link === null) return null;
  return (
    <ExternalLink
      href={link.href}
      program={link.program}
      fallbackHref={link.fallbackHref}
      windowName={link.windowName}
      className={className}
      title={title}
    >
      {children}
    </ExternalLink>
  );
}
