// Taking a courier off the schedule: explained when the service would refuse, confirmed otherwise.
import type { Confirm } from "../../frame/confirm/ConfirmProvider";
import type { ShiftMotoboy } from "../../dispatch/records/types";
import { REMOVAL_FAILED_TEXT } from "./scheduleTexts";
import { failureText } from "./failureText";

export interface TakeOffSteps {
  roster: readonly ShiftMotoboy[];
  confirm: Confirm;
  /** DELETE /shift/{shiftId}/motoboy/{motoboyId}. */
  remove: (motoboyId: string) => Promise<unknown>;
  reload: () => Promise<void>;
  clearListError: () => void;
  /** Shows the failure in the list and opens it. */
  showListError: (message: string) => void;
}

/** Resolves once the courier is off, the user said no, or the failure is on screen. */
export async function takeCourierOff(
  courier: Pick<ShiftMotoboy, "motoboyId" | "name">,
  steps: TakeOffSteps,
): Promise<void> {
  const listed = steps.roster.find((entry) => entry.motoboyId === courier.motoboyId);
  if (listed !== undefined && !listed.removable) {
    await steps.confirm({
      title: `Não é possível tirar ${courier.name} da escala`,
      ...(listed.removalBlockedReason !== null ? { message: listed.removalBlockedReason } : {}),
      informative: true,
      confirmLabel: "Fechar",
    });
    return;
  }
  const confirmed = await steps.confirm({
    title: `Tirar ${courier.name} da escala?`,
    confirmLabel: "Tirar da escala",
    tone: "danger",
  });
  if (!confirmed) return;
  steps.clearListError();
  try {
    await steps.remove(courier.motoboyId);
  } catch (error) {
    steps.showListError(failureText(error, REMOVAL_FAILED_TEXT));
    // Without an answer the courier may be off already: the list shows what the service holds.
    await steps.reload();
    return;
  }
  await steps.reload();
}
