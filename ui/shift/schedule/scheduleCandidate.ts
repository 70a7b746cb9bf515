// Couriers the picker offers: read entry by entry, listed with those not yet on the shift first.
import { isRecord } from "../../service/responseBody";
import { phoneDisplayText } from "../../settings/contact/phone";

export interface ScheduleCandidate {
  id: string;
  name: string;
  phone: string;
  publicId: string | null;
  timesScheduled30d: number;
  lastScheduledAt: string | null;
  inOpenShift: boolean;
}

export interface ListedCandidate {
  candidate: ScheduleCandidate;
  /** On the open shift already (by the service's word or by the roster on screen). */
  inShift: boolean;
}

function candidateOf(raw: unknown): ScheduleCandidate | null {
  if (!isRecord(raw)) return null;
  const { id, name, phone, publicId, timesScheduled30d, lastScheduledAt } = raw;
  if (typeof id !== "string" || id === "") return null;
  if (typeof name !== "string" || name.trim() === "") return null;
  return {
    id,
    name,
    phone: typeof phone === "string" ? phone : "",
    publicId: typeof publicId === "string" && publicId !== "" ? publicId : null,
    timesScheduled30d:
      typeof timesScheduled30d === "number" && Number.isFinite(timesScheduled30d)
        ? timesScheduled30d
        : 0,
    lastScheduledAt: typeof lastScheduledAt === "string" ? lastScheduledAt : null,
    inOpenShift: raw.inOpenShift === true,
  };
}

/** The candidates of a reply, skipping unusable entries; null when the reply is not a list. */
export function normalizeCandidates(raw: unknown): ScheduleCandidate[] | null {
  if (!Array.isArray(raw)) return null;
  return raw.map(candidateOf).filter((candidate) => candidate !== null);
}

/** Couriers not on the shift first, then those on it, each group in the service's order. */
export function orderCandidates(
  candidates: readonly ScheduleCandidate[],
  rosterIds: ReadonlySet<string>,
): ListedCandidate[] {
  const listed = candidates.map((candidate) => ({
    candidate,
    inShift: candidate.inOpenShift || rosterIds.has(candidate.id),
  }));
  return [...listed.filter((entry) => !entry.inShift), ...listed.filter((entry) => entry.inShift)];
}

/** A six-digit ID reads in two groups of three ("123 456"); any other stays as it is. */
export function formatPublicId(publicId: string): string {
  return /^\d{6}$/.test(publicId) ? `${publicId.slice(0, 3)} ${publicId.slice(3)}` : publicId;
}

/** The line under the name: phone and ID joined by " · ", either left out when absent. */
export function candidateDetail(candidate: ScheduleCandidate): string | null {
  const parts: string[] = [];
  const phone = phoneDisplayText(candidate.phone);
  if (phone !== null) parts.push(phone);
  if (candidate.publicId !== null) parts.push(`ID ${formatPublicId(candidate.publicId)}`);
  return parts.length === 0 ? null : parts.join(" · ");
}
