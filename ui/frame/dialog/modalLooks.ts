/**
 * The class names of a dialog's parts. The frame draws a header only when the look names one
 * (else the title stands first in the panel), a body box only when it names one.
 */
export interface ModalLook {
  /** More classes on the dimmed layer (one that starts below the title bar, say). */
  scrim?: string;
  panel: string;
  title: string;
  header?: string;
  subtitle?: string;
  body?: string;
  footer?: string;
}

/** One padded column: title, content and actions. */
export const CARD_LOOK: ModalLook = {
  panel: "modal-frame__card",
  title: "modal-frame__title",
  subtitle: "modal-frame__message",
};

/** A title block, a body that scrolls and a footer that stays. */
export const SECTIONED_LOOK: ModalLook = {
  panel: "modal-frame__sectioned",
  header: "modal-frame__header",
  title: "modal-frame__title",
  subtitle: "modal-frame__subtitle",
  body: "modal-frame__body",
  footer: "modal-frame__footer",
};

/** Where the dimmed layer stands among the others. */
export type ModalLayer = "dialog" | "topmost" | "beneath-questions";

export const LAYER_CLASS: Record<ModalLayer, string> = {
  dialog: "modal-frame",
  topmost: "modal-frame modal-frame--topmost",
  "beneath-questions": "modal-frame modal-frame--beneath-questions",
};
