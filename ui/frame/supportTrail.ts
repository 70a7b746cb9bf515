// The page's one support trail: recent steps and failed requests for the feedback form.
import { createSupportTrail, type SupportTrailLog } from "./supportTrailLog";

export type SupportTrail = SupportTrailLog;

export const supportTrail: SupportTrail = createSupportTrail();
