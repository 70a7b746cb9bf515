/**
 * Whether this element is the modal drawn last, so the one on top takes Escape alone: a dialog
 * opened over another (a rate over the picker, a confirmation over the adjustments) closes first.
 */
export function isTopmostModal(element: Element | null): boolean {
  if (element === null) return false;
  const modals = document.querySelectorAll('[aria-modal="true"]');
  return modals[modals.length - 1] === element;
}

/**
 * Where focus goes back when a dialog closes: the element that had it when the dialog opened,
 * if it is still on the page and focus has not moved on elsewhere meanwhile.
 */
export function focusToRestore(
  opener: Element | null,
  panel: Element,
  focused: Element | null,
): HTMLElement | null {
  if (!(opener instanceof HTMLElement) || !opener.isConnected) return null;
  const focusLeftWithDialog =
    focused === null || focused === document.body || panel.contains(focused);
  return focusLeftWithDialog ? opener : null;
}
