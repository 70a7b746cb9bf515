// Which roles may use the store panel, and what the others are told.

const PANEL_ROLE_LABELS: Readonly<Record<string, string>> = {
  OWNER: "Proprietário",
  CASHIER: "Balconista",
  SUPER_ADMIN: "Administrador",
};

export const COURIER_REFUSAL_TEXT = "Conta de motoboy. Entre pelo app do motoboy.";
export const NO_PANEL_ACCESS_TEXT = "Esta conta não tem acesso ao painel da loja.";

/** Nothing for a role that may use the panel, else the text that explains the refusal. */
export function roleRefusal(role: string | null | undefined): string | null {
  if (role != null && Object.hasOwn(PANEL_ROLE_LABELS, role)) return null;
  return role === "MOTOBOY" ? COURIER_REFUSAL_TEXT : NO_PANEL_ACCESS_TEXT;
}

/** The label shown in the panel for a role that may use it. */
export function roleLabel(role: string | null | undefined): string | null {
  return role != null && Object.hasOwn(PANEL_ROLE_LABELS, role)
    ? (PANEL_ROLE_LABELS[role] ?? null)
    : null;
}
