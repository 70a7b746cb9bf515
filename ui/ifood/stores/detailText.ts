import type { IfoodAddress, IfoodOperation } from "./merchants";

// The lines of the store detail card: address, operations and why the store cannot sell.

function filled(value: string | null): string | null {
  const trimmed = value?.trim() ?? "";
  return trimmed === "" ? null : trimmed;
}

/** "Rua X, 10 · Centro · Taubaté/SP · CEP 12000-000", or "—". */
export function addressLine(address: IfoodAddress): string {
  const street = filled(address.street);
  const number = filled(address.number);
  let streetLine: string | null;
  if (street !== null && number !== null) {
    streetLine = street.includes(number) ? street : `${street}, ${number}`;
  } else streetLine = street ?? number;
  const district = filled(address.district);
  const districtPart =
    district !== null && !(streetLine ?? "").toLowerCase().includes(district.toLowerCase())
      ? district
      : null;
  const city = filled(address.city);
  const state = filled(address.state);
  const cityPart = city !== null && state !== null ? `${city}/${state}` : (city ?? state);
  const postalCode = filled(address.postalCode);
  const parts = [
    streetLine,
    districtPart,
    cityPart,
    postalCode === null ? null : `CEP ${postalCode}`,
  ];
  const line = parts.filter((part): part is string => part !== null).join(" · ");
  return line === "" ? "—" : line;
}

const OPERATION_LABELS: Record<string, string> = { delivery: "Entrega", takeout: "Retirada" };
const CHANNEL_LABELS: Record<string, string> = { "ifood-app": "App do iFood" };

/** "Entrega · App do iFood". */
export function operationLabel(operation: IfoodOperation): string {
  const name = filled(operation.operation);
  const label = name === null ? "Operação" : (OPERATION_LABELS[name] ?? name);
  const channel = filled(operation.salesChannel);
  return channel === null ? label : `${label} · ${CHANNEL_LABELS[channel] ?? channel}`;
}

export type AvailabilityTone = "success" | "danger" | "neutral";

export function operationAvailability(operation: IfoodOperation): {
  text: string;
  tone: AvailabilityTone;
} {
  const base =
    operation.available === true
      ? { text: "Disponível", tone: "success" as const }
      : operation.available === false
        ? { text: "Indisponível", tone: "danger" as const }
        : { text: "Sem informação", tone: "neutral" as const };
  const message = filled(operation.message);
  return message === null ? base : { ...base, text: `${base.text} · ${message}` };
}

export interface ExplanationEntry {
  title: string | null;
  subtitle: string | null;
}

function isProblem(operation: IfoodOperation): boolean {
  return operation.available === false || operation.state !== "OK";
}

/**
 * Why a paused or closed store cannot sell, from the operations iFood reports; null when no
 * operation is in trouble or one still sells. The status reason already shown is not repeated.
 */
export function salesExplanation(
  operations: readonly IfoodOperation[],
  statusReason: string | null,
): ExplanationEntry[] | null {
  const problems = operations.filter(isProblem);
  const [first] = problems;
  if (first === undefined || operations.some((operation) => operation.available === true)) {
    return null;
  }
  const validations = problems.flatMap((operation) =>
    operation.validations
      .filter((validation) => validation.state !== "OK" && filled(validation.message) !== null)
      .map((validation) => ({ title: filled(validation.message), subtitle: validation.subtitle })),
  );
  const firstTitle = filled(first.message);
  if (firstTitle === null && validations.length === 0) return null;
  const reason = filled(statusReason);
  const seen = new Set<string>();
  const entries: ExplanationEntry[] = [];
  for (const entry of [{ title: firstTitle, subtitle: first.subtitle }, ...validations]) {
    const title = entry.title === reason ? null : entry.title;
    const subtitle = filled(entry.subtitle) === reason ? null : filled(entry.subtitle);
    if (title === null && subtitle === null) continue;
    const key = `${title ?? ""}\u0000${subtitle ?? ""}`;
    if (seen.has(key)) continue;
    seen.add(key);
    entries.push({ title, subtitle });
  }
  return entries.length === 0 ? null : entries;
}
