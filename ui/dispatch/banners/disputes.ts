import { isRecord } from "../../service/responseBody";

export interface OpenDispute {
  id: string;
  displayId: string | null;
  expiresAt: string | null;
}

export const DISPUTE_CLOCK_MS = 10_000;
const URGENT_MS = 120_000;

export function normalizeOpenDisputes(raw: unknown): OpenDispute[] {
  if (!Array.isArray(raw)) throw new Error("Resposta inválida para as negociações.");
  return raw.filter(isRecord).map((entry) => ({
    id: typeof entry.id === "string" || typeof entry.id === "number" ? String(entry.id) : "",
    displayId:
      typeof entry.displayId === "string" && entry.displayId !== "" ? entry.displayId : null,
    expiresAt: typeof entry.expiresAt === "string" ? entry.expiresAt : null,
  }));
}

export function disputeTitle(dispute: OpenDispute): string {
  const reference = dispute.displayId !== null ? `#${dispute.displayId}` : "sem número";
  return `Negociação aberta no pedido ${reference}`;
}

export type DisputeDeadline =
  | { kind: "none" }
  | { kind: "expired"; text: string }
  | { kind: "running"; text: string; urgent: boolean };

/** What the line says about the time left to answer. */
export function disputeDeadline(dispute: OpenDispute, now: number): DisputeDeadline {
  if (dispute.expiresAt === null) return { kind: "none" };
  const expires = Date.parse(dispute.expiresAt);
  if (!Number.isFinite(expires)) return { kind: "none" };
  const left = expires - now;
  if (left <= 0) {
    return { kind: "expired", text: " · prazo vencido, verifique no Gestor de Pedidos" };
  }
  return {
    kind: "running",
    text: `· vence em ${Math.ceil(left / 60_000)} min`,
    urgent: left < URGENT_MS,
  };
}

/** The banner's clock ticks only while some negotiation has a deadline to count down. */
export function hasDeadline(disputes: readonly OpenDispute[]): boolean {
  return disputes.some((dispute) => dispute.expiresAt !== null);
}

/** Changes whenever the negotiations or their deadlines do, so the clock restarts on fresh time. */
export function deadlinesKey(disputes: readonly OpenDispute[]): string {
  return disputes.map((dispute) => `${dispute.id}@${dispute.expiresAt ?? ""}`).join(" ");
}
