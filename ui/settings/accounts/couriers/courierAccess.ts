// The access data handed to a new courier, as shown and copied.
import type { CourierAccess } from "../useAccountsKeep";

export const COPY_STATUS_MS = 3_000;

export interface CopyStatus {
  text: string;
  tone: "success" | "danger";
}

export function accessLines(access: CourierAccess, courierAppUrl: string): string[] {
  return [
    "Acesso ao app do Zumbra",
    `Link: ${courierAppUrl}`,
    `E-mail: ${access.email}`,
    `Senha: ${access.password}`,
  ];
}

export function copyStatus(copied: boolean): CopyStatus {
  return copied
    ? { text: "Copiado.", tone: "success" }
    : { text: "Não foi possível copiar. Selecione o texto.", tone: "danger" };
}
