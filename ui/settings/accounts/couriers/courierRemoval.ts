// Removing a courier: the question, and the list trimmed before the service's fresh list arrives.
import type { ConfirmOptions } from "../../../frame/confirm/confirmOptions";
import type { StoreCourier } from "../accountTypes";

export const REMOVE_FAILED_TEXT = "Não foi possível remover o motoboy.";

export function removalQuestion(courier: StoreCourier): ConfirmOptions {
  return {
    title: `Remover ${courier.user.name}?`,
    message:
      "O motoboy some das listas da loja, inclusive dos inativos. Turnos e relatórios anteriores continuam com o histórico. Não dá para desfazer pela tela.",
    confirmLabel: "Remover",
    tone: "danger",
  };
}

export function withoutCourier(
  couriers: readonly StoreCourier[],
  courierId: string,
): StoreCourier[] {
  return couriers.filter((courier) => courier.id !== courierId);
}

/** Which "Remover" buttons work and what they read while a removal runs. */
export function removeButtonState(
  courierId: string,
  removingId: string | null,
): { label: string; disabled: boolean } {
  return {
    label: removingId === courierId ? "Removendo…" : "Remover",
    disabled: removingId !== null,
  };
}
