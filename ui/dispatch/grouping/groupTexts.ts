// What the operator reads when grouping or ungrouping fails.
import type { ActionTexts } from "../pending/actions/failureTexts";

export const GROUP_TEXTS: ActionTexts = {
  title: "Os pedidos não foram agrupados",
  fallback: "Não foi possível agrupar os pedidos.",
  noAnswer:
    "Sem resposta do servidor. Os pedidos podem ter sido agrupados: confira os Pendentes antes de repetir.",
};

export const UNGROUP_TEXTS: ActionTexts = {
  title: "Os pedidos não foram desagrupados",
  fallback: "Não foi possível desagrupar os pedidos.",
  noAnswer:
    "Sem resposta do servidor. Os pedidos podem ter sido desagrupados: confira os Pendentes antes de repetir.",
};

/** The footer's count of chosen orders. */
export function chosenCountText(count: number): string {
  return count === 1 ? "1 selecionado" : `${count} selecionados`;
}
