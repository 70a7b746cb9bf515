import { api } from "../../service/api";
import { merchantPath } from "../stores/merchants";
import { normalizePause, type Pause } from "./pause";
import type { CreatePauseBody, PauseRequests } from "./pauseSync";

function interruptionsPath(merchantId: string): string {
  return `${merchantPath(merchantId)}/interruptions`;
}

/** The pause requests through the service. */
export const servicePauseRequests: PauseRequests = {
  async create(merchantId: string, body: CreatePauseBody): Promise<Pause> {
    const answer = await api.post(interruptionsPath(merchantId), body);
    // The pause exists in iFood even when its answer cannot be read; the log then keeps it by
    // its reason and end until a read shows it.
    const now = Date.now();
    return (
      normalizePause(answer) ?? {
        id: "",
        description: body.note,
        start: new Date(now).toISOString(),
        end: new Date(now + body.durationMinutes * 60_000).toISOString(),
      }
    );
  },
  async end(merchantId: string, pauseId: string): Promise<void> {
    await api.delete(`${interruptionsPath(merchantId)}/${encodeURIComponent(pauseId)}`);
  },
};
