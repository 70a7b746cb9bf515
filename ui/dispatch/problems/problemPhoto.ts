import { problemPhotoTarget, type PhotoViewerTarget } from "../photos/photoRequest";
import type { DeliveryProblem } from "../records/types";

/**
 * The problems as the page shows them: a photo found deleted is no photo, everywhere. The same
 * list comes back when no problem changes, so panels keep their memoised parts.
 */
export function withGonePhotosCleared(
  problems: DeliveryProblem[],
  gonePhotoIds: ReadonlySet<string>,
): DeliveryProblem[] {
  if (!problems.some((problem) => problem.hasPhoto && gonePhotoIds.has(problem.id))) {
    return problems;
  }
  return problems.map((problem) =>
    problem.hasPhoto && gonePhotoIds.has(problem.id) ? { ...problem, hasPhoto: false } : problem,
  );
}

/** The viewer target for a problem's photo, named after the problem's first order. */
export function problemPhotoOf(problem: Pick<DeliveryProblem, "id" | "orders">): PhotoViewerTarget {
  return problemPhotoTarget(problem.id, problem.orders[0]?.displayId ?? null);
}
