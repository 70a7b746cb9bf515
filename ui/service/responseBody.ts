// Small readers for untyped JSON answers.

export function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

/** The value of field when it is a non-blank text. */
export function textField(value: unknown, field: string): string | null {
  if (!isRecord(value)) return null;
  const text = value[field];
  return typeof text === "string" && text.trim() !== "" ? text : null;
}
