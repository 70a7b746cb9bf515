import { isAccepted, type DataUseTerms } from "../dataUseTerms";
import { NOT_ACCEPTED_TEXT } from "../messages";

function pad(value: number): string {
  return String(value).padStart(2, "0");
}

/** " em DD/MM/YYYY às HH:MM" in local time, or nothing for a text that is no timestamp. */
function whenText(acceptedAt: string | null): string {
  if (acceptedAt === null) return "";
  const date = new Date(acceptedAt);
  if (Number.isNaN(date.getTime())) return "";
  const day = `${pad(date.getDate())}/${pad(date.getMonth() + 1)}/${date.getFullYear()}`;
  return ` em ${day} às ${pad(date.getHours())}:${pad(date.getMinutes())}`;
}

/** Whether and by whom the store accepted the terms in force, as the settings card says it. */
export function termsStatusLine(terms: DataUseTerms): string {
  if (!isAccepted(terms)) return NOT_ACCEPTED_TEXT;
  const name = terms.acceptedByName?.trim() ?? "";
  const by = name === "" ? "" : ` por ${name}`;
  // Accepted: the accepted version is the one in force.
  return `Aceito${by}${whenText(terms.acceptedAt)}. Versão ${terms.version}.`;
}
