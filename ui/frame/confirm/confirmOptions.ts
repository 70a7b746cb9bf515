import type { ReactNode } from "react";
import type { ButtonVariant } from "../controls/Button";

/** How much is at stake when the user confirms; it gives the confirming button's style. */
export type ConfirmRisk = "routine" | "exceptional" | "destructive";

export interface ConfirmOptions {
  title: string;
  message?: string;
  /** Shown as a bulleted list. */
  lines?: readonly string[];
  /** Any block shown after the list. */
  notice?: ReactNode;
  /** Shown in a warning box. */
  highlight?: string;
  /** One button only, which answers yes. */
  informative?: boolean;
  confirmLabel?: string;
  cancelLabel?: string;
  risk?: ConfirmRisk;
  /** "danger" stands for the destructive risk when no risk is given. */
  tone?: "danger";
  confirmDisabled?: boolean;
}

const VARIANT_OF_RISK: Record<ConfirmRisk, ButtonVariant> = {
  routine: "primary",
  exceptional: "caution",
  destructive: "danger",
};

export function confirmRisk(options: ConfirmOptions): ConfirmRisk {
  return options.risk ?? (options.tone === "danger" ? "destructive" : "routine");
}

export function confirmButtonVariant(options: ConfirmOptions): ButtonVariant {
  return VARIANT_OF_RISK[confirmRisk(options)];
}

export function confirmButtonLabel(options: ConfirmOptions): string {
  return options.confirmLabel ?? (options.informative ? "Fechar" : "Confirmar");
}

export function cancelButtonLabel(options: ConfirmOptions): string {
  return options.cancelLabel ?? "Voltar";
}
