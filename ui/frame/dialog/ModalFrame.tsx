import { useId, type CSSProperties, type ReactNode, type RefObject } from "react";
import { CARD_LOOK, LAYER_CLASS, type ModalLayer, type ModalLook } from "./modalLooks";
import { useModalBehaviour } from "./useModalBehaviour";
import "./modalFrame.css";

export interface ModalFrameProps {
  title: string;
  /** Under the title; it describes the dialog. */
  subtitle?: ReactNode;
  /** The id of what describes the dialog when that is not the subtitle (a message lower down). */
  describedBy?: string;
  /** "alertdialog" for a question that needs an answer. */
  role?: "dialog" | "alertdialog";
  /** While true (a request runs), Escape and a press outside do nothing; the dialog reads busy. */
  locked?: boolean;
  onClose: () => void;
  /** Off where a stray press outside must not throw away what was typed. */
  closeOnBackdrop?: boolean;
  /** "topmost": drawn above every other dialog, and takes Escape before them. */
  layer?: ModalLayer;
  look?: ModalLook;
  className?: string;
  style?: CSSProperties;
  /** Makes the panel a form: Enter in a field submits. */
  onSubmit?: () => void;
  footer?: ReactNode;
  children?: ReactNode;
  /** Drawn on the dimmed layer above the panel (a photo opened from the dialog). */
  overlay?: ReactNode;
}

const classes = (...names: (string | undefined)[]) =>
  names.filter((name) => name !== undefined && name !== "").join(" ");

/**
 * The one frame of a modal dialog: dimmed backdrop, a panel labelled by its title, Escape and a
 * press outside to close, focus taken on opening and given back on closing.
 */
export function ModalFrame({
  title,
  subtitle,
  role = "dialog",
  locked = false,
  onClose,
  closeOnBackdrop = true,
  layer = "dialog",
  look = CARD_LOOK,
  onSubmit,
  ...props
}: ModalFrameProps) {
  const titleId = useId();
  const subtitleId = useId();
  const panel = useModalBehaviour({
    locked,
    onClose,
    topmost: layer === "topmost",
  });
  const heading = (
    <>
      <h2 id={titleId} className={look.title}>
        {title}
      </h2>
      {subtitle !== undefined && (
        <p id={subtitleId} className={look.subtitle}>
          {subtitle}
        </p>
      )}
    </>
  );
  const content = (
    <>
      {look.header === undefined ? heading : <header className={look.header}>{heading}</header>}
      {look.body === undefined ? props.children : <div className={look.body}>{props.children}</div>}
      {props.footer !== undefined && <footer className={look.footer}>{props.footer}</footer>}
    </>
  );
  const panelProps = {
    className: classes(look.panel, props.className),
    style: props.style,
    role,
    tabIndex: -1,
    "aria-modal": true,
    "aria-labelledby": titleId,
    "aria-describedby": subtitle !== undefined ? subtitleId : props.describedBy,
    "aria-busy": locked || undefined,
  } as const;

  return (
    <div
      className={classes(LAYER_CLASS[layer], look.scrim)}
      onMouseDown={(event) => {
        if (closeOnBackdrop && event.target === event.currentTarget && !locked) onClose();
      }}
    >
      {onSubmit === undefined ? (
        <div ref={panel as RefObject<HTMLDivElement | null>} {...panelProps}>
          {content}
        </div>
      ) : (
        <form
          ref={panel as RefObject<HTMLFormElement | null>}
          {...panelProps}
          noValidate
          onSubmit={(event) => {
            event.preventDefault();
            onSubmit();
          }}
        >
          {content}
        </form>
      )}
      {props.overlay}
    </div>
  );
}
