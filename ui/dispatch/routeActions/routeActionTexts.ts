// What the operator reads when a route action fails, and the registry key a route's actions run under.
import type { ActionTexts } from "../pending/actions/failureTexts";

export const FORCE_DISPATCH_TEXTS: ActionTexts = {
  title: "O despacho não foi forçado",
  fallback: "Não foi possível forçar o despacho.",
  noAnswer:
    "Sem resposta do servidor. O despacho pode ter sido forçado: confira as rotas antes de repetir.",
};

export const UNDO_ROUTE_TEXTS: ActionTexts = {
  title: "A rota não foi desfeita",
  fallback: "Não foi possível desfazer a rota.",
  noAnswer:
    "Sem resposta do servidor. A rota pode ter sido desfeita: confira as rotas antes de repetir.",
};

export const CONCLUDE_ROUTE_TEXTS: ActionTexts = {
  title: "A rota não foi concluída",
  fallback: "Não foi possível concluir a rota.",
  noAnswer:
    "Sem resposta do servidor. A rota pode ter sido concluída: confira as rotas antes de repetir.",
};

/** A route's actions run one at a time under its id in the page's action registry. */
export function routeActionKey(routeId: string): string {
  return `route:${routeId}`;
}

export function routeCommandPath(routeId: string, command: "dispatch" | "cancel" | "complete") {
  return `/route/${encodeURIComponent(routeId)}/${command}`;
}
