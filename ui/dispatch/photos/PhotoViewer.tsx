import { useEffect, type MouseEvent, type RefObject } from "react";
import { Button } from "../../frame/controls/Button";
import { useModalBehaviour } from "../../frame/dialog/useModalBehaviour";
import { supportTrail } from "../../frame/supportTrail";
import { resolvePhoto, type PhotoViewerTarget } from "./photoRequest";
import { savePhoto } from "./savePhoto";
import { usePhotoRead } from "./usePhotoRead";
import "./photoViewer.css";

export interface PhotoViewerProps {
  target: PhotoViewerTarget;
  onClose: () => void;
  /** Told the photo's id before closing when the photo turned out to be deleted. */
  onGone?: (id: string) => void;
  /** The picture when the opener has read it already (a thumbnail), so it is not read twice. */
  source?: string;
}

/**
 * A full-window view of one photo, read with the session's credentials and shown from memory.
 * Its own layout (the picture and its buttons on the dimmed layer, a press anywhere else closes),
 * the modal frame's keyboard and focus.
 */
export function PhotoViewer({ target, onClose, onGone, source }: PhotoViewerProps) {
  const photo = resolvePhoto(target);
  const { state, retry, isGone } = usePhotoRead(photo.path, { source });

  useEffect(() => {
    supportTrail.window("Foto");
  }, []);

  const close = () => {
    if (isGone()) onGone?.(photo.id);
    onClose();
  };

  // Drawn above every dialog (one may have opened it), so it takes Escape before them.
  const panel = useModalBehaviour({ locked: false, onClose: close, topmost: true });

  const closeOnOutsideClick = (event: MouseEvent<HTMLDivElement>) => {
    const clicked = event.target as Element;
    if (clicked.closest(".photo-viewer__error, button") !== null) return;
    close();
  };

  return (
    <div
      ref={panel as RefObject<HTMLDivElement | null>}
      className="photo-viewer"
      role="dialog"
      tabIndex={-1}
      aria-modal="true"
      aria-label={photo.label}
      onClick={closeOnOutsideClick}
    >
      {state.phase === "loading" && <p className="photo-viewer__status">Carregando…</p>}
      {state.phase === "ready" && (
        <img className="photo-viewer__image" src={state.source} alt={photo.altText} />
      )}
      {state.phase === "error" && (
        <div className="photo-viewer__error" role="alert">
          <p>{state.message}</p>
          {state.retry && (
            <Button variant="secondary" size="small" onClick={retry}>
              Tentar novamente
            </Button>
          )}
        </div>
      )}
      <div className="photo-viewer__actions">
        {state.phase === "ready" && (
          <button
            type="button"
            className="photo-viewer__download"
            onClick={() => {
              savePhoto(state.source, photo.fileName);
            }}
          >
            Baixar foto
          </button>
        )}
        <Button variant="secondary" onClick={close}>
          Fechar
        </Button>
      </div>
    </div>
  );
}
