import { useState } from "react";
import { PhotoViewer } from "../../dispatch/photos/PhotoViewer";
import { resolvePhoto, type PhotoViewerTarget } from "../../dispatch/photos/photoRequest";
import { usePhotoRead } from "../../dispatch/photos/usePhotoRead";
import { Button } from "../../frame/controls/Button";
import { Tooltip } from "../../frame/controls/Tooltip";
import { formatShortDateTime } from "./detailsFormat";
import { DetailRows, DetailSection } from "./DetailSection";

/** "Foto de comprovação": the courier's photo, its times, and the photo viewer on click. */
export function DeliveryPhotoBlock({
  orderId,
  displayId,
  photoAt,
  takenAt,
}: {
  orderId: string;
  displayId: string | null;
  photoAt: string;
  takenAt: string | null;
}) {
  const target: PhotoViewerTarget = { id: orderId, displayNumber: displayId };
  const photo = resolvePhoto(target);
  // A newer photo of the same order is read again.
  const { state, retry } = usePhotoRead(photo.path, { readKey: photoAt });
  const [enlarged, setEnlarged] = useState(false);
  return (
    <DetailSection title="Foto de comprovação">
      {state.phase === "loading" && (
        <div className="details-photo details-photo--placeholder">Carregando…</div>
      )}
      {state.phase === "error" && (
        <div className="details-box details-box--danger" role="alert">
          <p>{state.message}</p>
          {state.retry && (
            <Button size="small" variant="secondary" onClick={retry}>
              Tentar novamente
            </Button>
          )}
        </div>
      )}
      {state.phase === "ready" && (
        <Tooltip label="Ampliar foto">
          <button
            type="button"
            className="details-photo"
            onClick={() => {
              setEnlarged(true);
            }}
          >
            <img className="details-photo__image" src={state.source} alt={photo.altText} />
          </button>
        </Tooltip>
      )}
      <DetailRows
        rows={[
          { label: "Tirada", value: formatShortDateTime(takenAt) },
          { label: "Recebida", value: formatShortDateTime(photoAt) },
        ]}
      />
      {enlarged && state.phase === "ready" && (
        <PhotoViewer
          target={target}
          source={state.source}
          onClose={() => {
            setEnlarged(false);
          }}
        />
      )}
    </DetailSection>
  );
}
