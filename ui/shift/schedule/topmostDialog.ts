/**
 * Whether this element is the modal drawn last, so the one on top takes Escape alone: a dialog
 * opened over another (a rate over the picker, a confirmation over the adjustments) closes first.
 */
export function isTopmostModal(element: Element | null): boolean {
  if (element === null) return false;
  const modals = document.querySelectorAll('[aria-modal="true"]');
  return modals[modals.length - 1] === element;
}
