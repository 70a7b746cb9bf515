import { normalizeProblemReason } from "./normalizeOrder";
import {
  asList,
  asRecord,
  decimalOrNull,
  isTrue,
  requiredText,
  textOrNull,
  type RawRecord,
} from "./readFields";
import type { DeliveryProblem } from "./types";

const PROBLEM = "um problema de entrega";
const EPOCH = new Date(0).toISOString();

function readProblem(raw: unknown): DeliveryProblem {
  const record = asRecord(raw, PROBLEM);
  const motoboy =
    typeof record.motoboy === "object" && record.motoboy !== null
      ? (record.motoboy as RawRecord)
      : {};
  const note = textOrNull(record, "note")?.trim() ?? "";
  return {
    id: requiredText(record, "id", PROBLEM),
    status: textOrNull(record, "status"),
    reason: normalizeProblemReason(record.reason),
    note: note === "" ? null : note,
    reportedAt: textOrNull(record, "reportedAt") ?? EPOCH,
    returnAvailableAt: textOrNull(record, "returnAvailableAt"),
    returnedAt: textOrNull(record, "returnedAt"),
    feeAmount: decimalOrNull(record, "feeAmount"),
    // Only an explicit false means the fee is not paid.
    payFee: record.payFee !== false,
    hasPhoto: isTrue(record, "hasPhoto"),
    motoboy: {
      id: textOrNull(motoboy, "id") ?? "",
      name: textOrNull(motoboy, "name") ?? "Motoboy",
      phone: textOrNull(motoboy, "phone"),
    },
    orders: asList(record.orders ?? [], PROBLEM).map((entry) => {
      const order = asRecord(entry, PROBLEM);
      return { id: requiredText(order, "id", PROBLEM), displayId: textOrNull(order, "displayId") };
    }),
  };
}

function instant(text: string): number {
  const ms = Date.parse(text);
  return Number.isNaN(ms) ? 0 : ms;
}

/**
 * The problems of either view (`{ problems: [...] }`), oldest report first. The open view keeps
 * only problems whose status is absent or OPEN. Throws RecordFormatError when the answer or one
 * of its problems cannot be read.
 */
export function normalizeDeliveryProblems(raw: unknown, view: "open" | "shift"): DeliveryProblem[] {
  const wrapper = asRecord(raw, "a lista de problemas de entrega");
  const problems = asList(wrapper.problems, "a lista de problemas de entrega").map(readProblem);
  const kept =
    view === "open"
      ? problems.filter((problem) => problem.status === null || problem.status === "OPEN")
      : problems;
  return kept
    .map((problem, index) => ({ problem, index, at: instant(problem.reportedAt) }))
    .sort((a, b) => a.at - b.at || a.index - b.index)
    .map(({ problem }) => problem);
}
