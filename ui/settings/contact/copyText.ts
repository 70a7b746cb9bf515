/**
 * Puts a text on the clipboard; true when it got there. The clipboard service may be missing or
 * refused (no secure context, no permission), so the old copy command is tried next.
 */
export async function copyText(text: string, doc: Document = document): Promise<boolean> {
  try {
    // Typed as always present, but missing outside secure contexts: that throws here too.
    await navigator.clipboard.writeText(text);
    return true;
  } catch {
    // Falls through to the copy command.
  }
  return copyWithCommand(text, doc);
}

function copyWithCommand(text: string, doc: Document): boolean {
  const field = doc.createElement("textarea");
  field.value = text;
  field.readOnly = true;
  field.setAttribute("aria-hidden", "true");
  field.tabIndex = -1;
  // Off screen, so selecting it neither scrolls nor flashes the page.
  field.style.position = "fixed";
  field.style.top = "0";
  field.style.left = "-9999px";
  field.style.opacity = "0";
  try {
    doc.body.appendChild(field);
    field.select();
    // eslint-disable-next-line @typescript-eslint/no-deprecated -- the only copy path left once the clipboard service is refused.
    return doc.execCommand("copy");
  } catch {
    return false;
  } finally {
    field.remove();
  }
}
