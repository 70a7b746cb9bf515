// User-timing marks around the console's re-render after a load, read by `make bench-ui`: one
// measure per commit, from the moment a load's lists are handed to the page to the commit that
// shows them. The previous measure is dropped each time, so the timeline never grows.
export const DATA_RENDER_MEASURE = "dashboard-data:render";
const APPLIED = "dashboard-data:applied";

let pending = false;

export function markDataApplied(): void {
  performance.clearMarks(APPLIED);
  performance.mark(APPLIED);
  pending = true;
}

/** Called from a layout effect of the console, once the new lists are in the document. */
export function markDataCommitted(): void {
  if (!pending) return;
  pending = false;
  performance.clearMeasures(DATA_RENDER_MEASURE);
  performance.measure(DATA_RENDER_MEASURE, APPLIED);
}
