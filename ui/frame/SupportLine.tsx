import { buildSettings } from "./config";
import { ExternalLink } from "./ExternalLink";

/** A national number with area code: 10 or 11 digits. */
function whatsappDigits(number: string): string | null {
  const digits = number.replace(/\D/g, "");
  return digits.length === 10 || digits.length === 11 ? digits : null;
}

function formatNationalNumber(digits: string): string {
  const area = digits.slice(0, 2);
  const local = digits.slice(2);
  return `(${area}) ${local.slice(0, -4)}-${local.slice(-4)}`;
}

export interface SupportLineProps {
  className?: string;
  linkClassName?: string;
}

/** "Suporte:" with the configured WhatsApp number and e-mail address. */
export function SupportLine({ className, linkClassName = "support-line__link" }: SupportLineProps) {
  const whatsapp = whatsappDigits(buildSettings.supportWhatsapp);
  const email = buildSettings.supportEmail;
  if (whatsapp === null && email === "") return null;
  return (
    <p className={className}>
      Suporte:{" "}
      {whatsapp !== null && (
        <>
          WhatsApp{" "}
          <ExternalLink className={linkClassName} href={`https://wa.me/55${whatsapp}`}>
            {formatNationalNumber(whatsapp)}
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
