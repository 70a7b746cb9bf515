import { useEffect, useState } from "react";
import { api } from "../../service/api";
import { serviceErrorText } from "../orders/actionTexts";

export type DeliveryPhotoState =
  { phase: "loading" } | { phase: "ready"; source: string } | { phase: "error"; message: string };

export const PHOTO_FAILED_TEXT = "Não foi possível carregar a foto.";

export function deliveryPhotoPath(orderId: string): string {
  return `/order/${encodeURIComponent(orderId)}/delivery-photo`;
}

/** The proof-of-delivery photo, read again when the photo changes or on retry. */
export function useDeliveryPhoto(orderId: string, photoAt: string) {
  const [attempt, setAttempt] = useState(0);
  const key = `${orderId}\u0000${photoAt}\u0000${String(attempt)}`;
  const [state, setState] = useState<{ key: string; photo: DeliveryPhotoState } | null>(null);

  useEffect(() => {
    let current = true;
    api.image(deliveryPhotoPath(orderId)).then(
      (source) => {
        if (current) setState({ key, photo: { phase: "ready", source } });
      },
      (error: unknown) => {
        if (current) {
          setState({
            key,
            photo: { phase: "error", message: serviceErrorText(error, PHOTO_FAILED_TEXT) },
          });
        }
      },
    );
    return () => {
      current = false;
    };
  }, [orderId, key]);

  const photo: DeliveryPhotoState = state?.key === key ? state.photo : { phase: "loading" };
  return {
    photo,
    retry: () => {
      setAttempt((value) => value + 1);
    },
  };
}
