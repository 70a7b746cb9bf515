/** How the customer pays. PAID (paid online, nothing to collect) lives only in the dialog. */
export type PaymentChoice = "CASH" | "CREDIT" | "PIX" | "PAID";

/** The toggles, in the order they stand on screen. */
export const PAYMENT_CHOICES: readonly { code: PaymentChoice; label: string }[] = [
  { code: "CASH", label: "Dinheiro" },
  { code: "CREDIT", label: "Cartão na entrega" },
  { code: "PIX", label: "Pix na entrega" },
  { code: "PAID", label: "Já pago" },
];
