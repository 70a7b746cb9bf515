export const LONG_SHIFT_MS = 12 * 60 * 60 * 1000;
export const LONG_SHIFT_TEXT =
  "Turno aberto há mais de 12 h. Verifique se o turno de ontem foi fechado.";
export const OFFLINE_TEXT =
  "Sem conexão com o servidor. Os pedidos continuam visíveis, mas não é possível atribuir ou alterar rotas até a conexão voltar.";
export const COURIER_CONTACT_TEXT =
  "Preencha o contato para os motoboys em Configurações. Sem ele, o motoboy não consegue falar com a loja pelo app.";

/** The shift has been open for more than 12 hours by the header clock. */
export function isLongShift(openedAt: string, now: number): boolean {
  const opened = Date.parse(openedAt);
  return Number.isFinite(opened) && now - opened > LONG_SHIFT_MS;
}

export function heldOrdersText(count: number): string {
  const what =
    count === 1
      ? "1 pedido do iFood recebido com o turno fechado"
      : `${count} pedidos do iFood recebidos com o turno fechado`;
  return `${what}, aguardando decisão`;
}

/** The owner is warned only when the store answered with a null or blank contact. */
export function missingCourierContact(store: unknown): boolean {
  if (typeof store !== "object" || store === null || !("motoboyContact" in store)) return false;
  const contact: unknown = store.motoboyContact;
  return contact === null || (typeof contact === "string" && contact.trim() === "");
}
