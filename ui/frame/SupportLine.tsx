import {
  formatNationalPhone,
  internationalDigits,
  normalizeBrazilianPhone,
} from "../settings/contact/phone";
import { buildSettings } from "./config";
import { ExternalLink } from "./ExternalLink";

export interface SupportLineProps {
  /** Style of the line's text. */
  className?: string;
  /** Style of its links (underlined). */
  linkClassName?: string;
  /** The support contacts; the build's own unless given. */
  contacts?: { whatsapp: string; email: string };
}

/** "Suporte:" with the WhatsApp number (when one is set) and the e-mail address of support. */
export function SupportLine({
  className,
  linkClassName = "support-line__link",
  contacts = { whatsapp: buildSettings.supportWhatsapp, email: buildSettings.supportEmail },
}: SupportLineProps) {
  const whatsapp = normalizeBrazilianPhone(contacts.whatsapp);
  const { email } = contacts;
  if (whatsapp === null && email === "") return null;
  return (
    <p className={className}>
      Suporte:{" "}
      {whatsapp !== null && (
        <>
          WhatsApp{" "}
          <ExternalLink
            className={linkClassName}
            href={`https://wa.me/${internationalDigits(whatsapp)}`}
          >
            {formatNationalPhone(whatsapp)}
          </ExternalLink>
          {email !== "" && " · "}
        </>
      )}
      {email !== "" && (
        <>
          e-mail{" "}
          <ExternalLink className={linkClassName} href={`mailto:${email}`} program>
            {email}
          </ExternalLink>
        </>
      )}
    </p>
  );
}
