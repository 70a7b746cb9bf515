import { useState } from "react";
import { IconButton } from "../../frame/controls/IconButton";
import { LineIcon } from "../../frame/controls/icons";
import { PhotoViewer } from "../../dispatch/photos/PhotoViewer";

function CameraIcon() {
  return (
    <LineIcon size={16}>
      <rect x="3" y="6" width="18" height="14" rx="2" />
      <circle cx="12" cy="13" r="3.5" />
      <path d="M9 6l1.5-2h3L15 6" />
    </LineIcon>
  );
}

/** Opens the delivery's proof photo over everything; each opening reads it again. */
export function ProofPhotoButton({
  orderId,
  displayId,
}: {
  orderId: string;
  displayId: string | null;
}) {
  const [open, setOpen] = useState(false);
  return (
    <>
      <IconButton
        label="Ver foto de comprovação"
        icon={<CameraIcon />}
        className="report-delivery__photo"
        onClick={() => {
          setOpen(true);
        }}
      />
      {open && (
        <PhotoViewer
          target={{ id: orderId, displayNumber: displayId }}
          onClose={() => {
            setOpen(false);
          }}
        />
      )}
    </>
  );
}
