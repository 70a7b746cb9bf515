import {
  jsonResponse,
  stubFetch,
  tokenWithClaims,
  type Answer,
  type SeenRequest,
} from "../../../test/http";

export type Route = (request: SeenRequest) => Answer;

/**
 * A network answering by "METHOD path"; a route may be replaced while the test runs. Unknown
 * requests answer 404, so a request the page should not send shows up as a failure.
 */
export function storesNetwork(initial: Record<string, Route>) {
  const routes = new Map(Object.entries(initial));
  const seen = stubFetch((request) => {
    const route = routes.get(`${request.method} ${request.path}`);
    return route?.(request) ?? jsonResponse(404, { message: "Não encontrado." });
  });
  return {
    seen,
    set(key: string, route: Route) {
      routes.set(key, route);
    },
    asked: (method?: string) =>
      seen.requests
        .filter((request) => method === undefined || request.method === method)
        .map((request) => `${request.method} ${request.path}`),
  };
}

export const answer =
  (status: number, body?: unknown): Route =>
  () =>
    jsonResponse(status, body);

export function signInAs(role: string) {
  window.sessionStorage.setItem("token", tokenWithClaims({ sub: "u1", role }));
  window.sessionStorage.setItem("refreshToken", "refresh-1");
  window.sessionStorage.setItem("storeId", "store-1");
  window.sessionStorage.setItem("role", role);
}
