/**
 * The text to show for a failure. Without a no-answer text, a failure that got no answer shows
 * its own message (the client's fixed no-answer texts).
 */
export function userErrorText(error: unknown, fallback: string, noAnswerText?: string): string {
  if (typeof error !== "object" || error === null) return fallback;
  const { status, message } = error as { status?: unknown; message?: unknown };
  if (status === 0 && noAnswerText !== undefined) return noAnswerText;
  if (typeof message === "string" && message.trim() !== "") return message;
  return fallback;
}
