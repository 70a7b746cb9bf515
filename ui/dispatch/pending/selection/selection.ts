// The orders chosen for the next route. Only PENDING pending orders are in it, and a grouped
// order is always in it with every PENDING member of its group.
import type { Order } from "../../records/types";

type Pending = Pick<Order, "id" | "groupId" | "status">;

function pendingMembers(pending: readonly Pending[], order: Pending): string[] {
  if (order.groupId === null) return [order.id];
  return pending
    .filter((other) => other.groupId === order.groupId && other.status === "PENDING")
    .map((other) => other.id);
}

/**
 * A click on an order toggles its whole unit: a selected order takes its unit out; otherwise the
 * unit's members not yet selected are appended. Anything but a PENDING pending order is ignored.
 */
export function toggleUnit(
  selection: readonly string[],
  orderId: string,
  pending: readonly Pending[],
): string[] {
  const order = pending.find((candidate) => candidate.id === orderId);
  if (order?.status !== "PENDING") return [...selection];
  if (selection.includes(orderId)) {
    const unit = new Set(
      order.groupId === null
        ? [order.id]
        : pending.filter((other) => other.groupId === order.groupId).map((other) => other.id),
    );
    return selection.filter((id) => !unit.has(id));
  }
  const missing = pendingMembers(pending, order).filter((id) => !selection.includes(id));
  return [...selection, ...missing];
}

/**
 * After the pending list changed: orders no longer PENDING leave (the rest keep their order), and
 * the PENDING members of a group with a selected member are appended when missing.
 */
export function cleanSelection(
  selection: readonly string[],
  pending: readonly Pending[],
): string[] {
  const byId = new Map(pending.map((order) => [order.id, order]));
  const kept = selection.filter((id) => byId.get(id)?.status === "PENDING");
  const result = [...kept];
  for (const id of kept) {
    const order = byId.get(id);
    if (order === undefined) continue;
    for (const member of pendingMembers(pending, order)) {
      if (!result.includes(member)) result.push(member);
    }
  }
  return result;
}

/** The selection unchanged when cleaning changes nothing, so screens need not redraw. */
export function sameSelection(a: readonly string[], b: readonly string[]): boolean {
  return a.length === b.length && a.every((id, index) => id === b[index]);
}
