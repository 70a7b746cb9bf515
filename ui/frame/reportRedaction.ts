// Personal data never leaves the program inside an automatic error report.

const REDACTION_INPUT_LIMIT = 20_000;

const EMAIL = /[\p{L}\p{N}._%+-]+@[\p{L}\p{N}-]+(?:\.[\p{L}\p{N}-]+)+/gu;
const POSTAL_CODE = /(?<!\d)\d{5}-\d{3}(?!\d)/g;
// A digit and at least seven more, each after up to two separators.
const PHONE = /[+(]?\d(?:[ ().-]{0,2}\d){7,}/g;

/** Replaces e-mail addresses, CEPs and phone-like runs, then cuts to `maxLength`. */
export function redactForReport(text: string, maxLength: number): string {
  return text
    .slice(0, REDACTION_INPUT_LIMIT)
    .replace(EMAIL, "[e-mail]")
    .replace(POSTAL_CODE, "[cep]")
    .replace(PHONE, "[telefone]")
    .slice(0, maxLength);
}
