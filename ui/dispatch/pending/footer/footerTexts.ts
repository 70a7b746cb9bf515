// The footer's texts and its keyboard key.
export function assignButtonLabel(selectedUnits: number): string {
  return `Atribuir rota (${selectedUnits})`;
}

/** Shown in the courier picker when no courier is free. */
export function noFreeCourierText(ready: boolean, rosterSize: number): string {
  if (!ready) return "Carregando…";
  return rosterSize === 0
    ? "Nenhum motoboy na escala. Use “Escalar motoboy”."
    : "Nenhum motoboy livre. Para mandar com quem já está em rota, use “Alterar rota”.";
}

interface KeyPress {
  key: string;
  ctrlKey: boolean;
  metaKey: boolean;
  altKey: boolean;
  target: EventTarget | null;
}

function isTextEntry(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  if (target.isContentEditable) return true;
  if (target instanceof HTMLTextAreaElement || target instanceof HTMLSelectElement) return true;
  if (!(target instanceof HTMLInputElement)) return false;
  return !["checkbox", "radio", "button", "submit", "reset"].includes(target.type);
}

/**
 * Lower-case "a" outside text fields and open dialogs toggles the courier picker, only while
 * something is selected.
 */
export function togglesCourierPicker(press: KeyPress, hasSelection: boolean): boolean {
  if (!hasSelection || press.key !== "a") return false;
  if (press.ctrlKey || press.metaKey || press.altKey) return false;
  if (press.target instanceof Element && press.target.closest('[aria-modal="true"]') !== null) {
    return false;
  }
  return !isTextEntry(press.target);
}
