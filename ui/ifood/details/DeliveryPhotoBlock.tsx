import { useEffect, useState } from "react";
import { Button } from "../../frame/controls/Button";
import { Tooltip } from "../../frame/controls/Tooltip";
import { formatShortDateTime } from "./detailsFormat";
import { DetailRows, DetailSection } from "./DetailSection";
import { useDeliveryPhoto } from "./useDeliveryPhoto";

const ALT_TEXT = "Foto de comprovação da entrega";

function EnlargedPhoto({ source, onClose }: { source: string; onClose: () => void }) {
  useEffect(() => {
    const closeOnEscape = (event: KeyboardEvent) => {
      if (event.key !== "Escape") return;
      event.preventDefault();
      event.stopPropagation();
      onClose();
    };
    window.addEventListener("keydown", closeOnEscape, true);
    return () => {
      window.removeEventListener("keydown", closeOnEscape, true);
    };
  }, [onClose]);
  return (
    <div
      className="details-photo-overlay"
      role="dialog"
      aria-modal="true"
      aria-label="Foto de comprovação"
      onClick={onClose}
    >
      <img className="details-photo-overlay__image" src={source} alt={ALT_TEXT} />
      <Button variant="secondary" onClick={onClose}>
        Fechar
      </Button>
    </div>
  );
}

/** "Foto de comprovação": the courier's photo, its times, and a full-window view on click. */
export function DeliveryPhotoBlock({
  orderId,
  photoAt,
  takenAt,
}: {
  orderId: string;
  photoAt: string;
  takenAt: string | null;
}) {
  const { photo, retry } = useDeliveryPhoto(orderId, photoAt);
  const [enlarged, setEnlarged] = useState(false);
  return (
    <DetailSection title="Foto de comprovação">
      {photo.phase === "loading" && (
        <div className="details-photo details-photo--placeholder">Carregando…</div>
      )}
      {photo.phase === "error" && (
        <div className="details-box details-box--danger" role="alert">
          <p>{photo.message}</p>
          <Button size="small" variant="secondary" onClick={retry}>
            Tentar novamente
          </Button>
        </div>
      )}
      {photo.phase === "ready" && (
        <Tooltip label="Ampliar foto">
          <button
            type="button"
            className="details-photo"
            onClick={() => {
              setEnlarged(true);
            }}
          >
            <img className="details-photo__image" src={photo.source} alt={ALT_TEXT} />
          </button>
        </Tooltip>
      )}
      <DetailRows
        rows={[
          { label: "Tirada", value: formatShortDateTime(takenAt) },
          { label: "Recebida", value: formatShortDateTime(photoAt) },
        ]}
      />
      {enlarged && photo.phase === "ready" && (
        <EnlargedPhoto
          source={photo.source}
          onClose={() => {
            setEnlarged(false);
          }}
        />
      )}
    </DetailSection>
  );
}
