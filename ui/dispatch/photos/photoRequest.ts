// What the photo viewer reads and how it names the saved file.

export interface PhotoViewerTarget {
  /** The order id for a delivery photo, the problem id for a problem photo. */
  id: string;
  /** The order number shown to people (`displayId`), used in the file name. */
  displayNumber: string | null;
  path?: string;
  label?: string;
  fileName?: string;
}

export interface ResolvedPhoto {
  id: string;
  path: string;
  label: string;
  altText: string;
  fileName: string;
}

const DELIVERY_LABEL = "Foto de comprovação";
const DELIVERY_ALT = "Foto de comprovação da entrega";
export const PROBLEM_PHOTO_LABEL = "Foto do problema";

/**
 * The stem of a saved photo's name: the number with only ASCII letters and digits kept, or the
 * first 8 characters of the id when nothing is left ("A-12/3" gives "A123").
 */
export function photoFileStem(displayNumber: string | null, id: string): string {
  const kept = (displayNumber ?? "").replace(/[^A-Za-z0-9]/g, "");
  return kept !== "" ? kept : id.slice(0, 8);
}

/** Fills in what the opener left out: by default the order's proof-of-delivery photo. */
export function resolvePhoto(target: PhotoViewerTarget): ResolvedPhoto {
  const label = target.label ?? DELIVERY_LABEL;
  return {
    id: target.id,
    path: target.path ?? `/order/${encodeURIComponent(target.id)}/delivery-photo`,
    label,
    altText: target.label !== undefined ? label : DELIVERY_ALT,
    fileName: target.fileName ?? `pedido-${photoFileStem(target.displayNumber, target.id)}.jpg`,
  };
}

/** The photo a courier took when reporting a delivery problem. */
export function problemPhotoTarget(
  problemId: string,
  displayNumber: string | null,
): PhotoViewerTarget {
  return {
    id: problemId,
    displayNumber,
    path: `/order/delivery-problem/${encodeURIComponent(problemId)}/photo`,
    label: PROBLEM_PHOTO_LABEL,
    fileName: `problema-${photoFileStem(displayNumber, problemId)}.jpg`,
  };
}
