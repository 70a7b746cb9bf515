import { buildSettings } from "../../frame/config";
import { internationalDigits, normalizeBrazilianPhone } from "./phone";
import type { WhatsappTarget } from "./whatsappTarget";

/** Where a link leads and how it is opened (see ExternalLink). */
export interface ContactLink {
  href: string;
  /** An address handled by another program, not by a browser. */
  program: boolean;
  /** Opened instead when the shell cannot open `href`. */
  fallbackHref?: string;
  /** The browser window the link opens in. */
  windowName?: string;
}

/** Every WhatsApp Web conversation opens in this one browser window. */
export const WHATSAPP_WINDOW_NAME = "whatsapp";

/** A conversation with the phone in WhatsApp Web or the WhatsApp program; null for no number. */
export function whatsappLink(
  phone: string | null | undefined,
  target: WhatsappTarget,
  webUrl: string = buildSettings.whatsappWebUrl,
): ContactLink | null {
  const digits = normalizeBrazilianPhone(phone);
  if (digits === null) return null;
  const query = `phone=${internationalDigits(digits)}`;
  const web: ContactLink = {
    href: `${webUrl}/send?${query}`,
    program: false,
    windowName: WHATSAPP_WINDOW_NAME,
  };
  if (target === "web") return web;
  // The desktop program may be missing; WhatsApp Web still reaches the person.
  return { href: `whatsapp://send?${query}`, program: true, fallbackHref: web.href };
}
