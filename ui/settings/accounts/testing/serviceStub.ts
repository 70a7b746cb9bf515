import { jsonResponse, stubFetch, type Answer, type SeenRequest } from "../../../test/http";

export type Routes = Record<string, (request: SeenRequest) => Answer>;

/** The service by "METHOD /path"; any other request fails the way an unknown path does. */
export function stubService(routes: Routes) {
  return stubFetch((request) => {
    const answer = routes[`${request.method} ${request.path}`];
    return answer === undefined
      ? jsonResponse(404, {
          message: `Sem resposta de teste para ${request.method} ${request.path}`,
        })
      : answer(request);
  });
}

/** What was sent, as [method, path, body], without the reads. */
export function writesOf(network: { requests: SeenRequest[] }) {
  return network.requests
    .filter((request) => request.method !== "GET")
    .map((request) => [request.method, request.path, request.body]);
}
