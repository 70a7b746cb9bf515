import type { Shift } from "../records/types";

export type DashboardFace = "loading" | "load-error" | "pre-open" | "console";

export interface FaceInputs {
  shiftLoading: boolean;
  shift: Shift | null;
  loadError: string;
}

/** Which of the page's four faces to show, tried in this order. */
export function chooseFace({ shiftLoading, shift, loadError }: FaceInputs): DashboardFace {
  if (shiftLoading) return "loading";
  if (shift === null && loadError !== "") return "load-error";
  if (shift !== null) return "console";
  return "pre-open";
}
