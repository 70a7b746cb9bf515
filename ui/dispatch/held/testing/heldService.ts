// A stubbed service holding iFood orders outside the shift, for the window's and the card's tests.
import { jsonResponse, stubFetch, type Answer, type SeenRequest } from "../../../test/http";

export type HeldRoutes = Record<string, (request: SeenRequest) => Answer>;

/**
 * Answers GET /order/held from `state.list` and the held writes with 204 (discarding drops the
 * order); `routes` ("METHOD /path") answer instead, for refusals and slow answers.
 */
export function heldService(list: readonly unknown[], routes: HeldRoutes = {}) {
  const state = { list: [...list] as { id?: unknown }[] };
  const network = stubFetch((request) => {
    const route = routes[`${request.method} ${request.path}`];
    if (route !== undefined) return route(request);
    if (request.method === "GET" && request.path === "/order/held") {
      return jsonResponse(200, state.list);
    }
    const discarded = /^\/order\/held\/([^/]+)\/discard$/.exec(request.path);
    if (request.method === "POST" && discarded !== null) {
      state.list = state.list.filter((order) => order.id !== discarded[1]);
    }
    if (request.method === "POST" && request.path === "/order/held/discard-all") state.list = [];
    return jsonResponse(204);
  });
  const count = (method: string, path: string) =>
    network.requests.filter((request) => request.method === method && request.path === path).length;
  return { state, network, heldReads: () => count("GET", "/order/held"), count };
}
