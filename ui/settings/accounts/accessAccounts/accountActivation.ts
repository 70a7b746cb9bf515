// Deactivating a cashier's account or enabling it again.
import type { ConfirmOptions } from "../../../frame/confirm/confirmOptions";
import type { StoreAccount } from "../accountTypes";

export const ACCOUNT_CHANGE_FAILED_TEXT = "Não foi possível alterar a conta.";

export function accountActivationVerb(account: StoreAccount): string {
  return account.active ? "Desativar" : "Reativar";
}

export function accountActivationQuestion(account: StoreAccount): ConfirmOptions {
  const verb = accountActivationVerb(account);
  return {
    title: `${verb} a conta de ${account.name}?`,
    confirmLabel: verb,
    ...(account.active ? { tone: "danger" as const } : {}),
  };
}
