import type { ActionTexts } from "../pending/actions/failureTexts";

export const ROUTE_EDIT_TEXTS: ActionTexts = {
  title: "A rota não foi alterada",
  fallback: "Não foi possível salvar as alterações da rota.",
  noAnswer:
    "Sem resposta do servidor. A rota pode ter sido alterada: confira as rotas antes de repetir.",
};

/** The registry key a route's save runs under: one save per route at a time. */
export const routeSaveKey = (routeId: string) => `route-edit:${routeId}`;
