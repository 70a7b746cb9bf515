import { render } from "@testing-library/react";
import type { ReactElement } from "react";
import { signIn } from "../../../dispatch/routes/testing/signIn";
import { ConfirmProvider } from "../../../frame/confirm/ConfirmProvider";
import { jsonResponse, stubFetch, type Answer, type SeenRequest } from "../../../test/http";

export type Routes = Record<string, (request: SeenRequest) => Answer>;

/** A signed-in service answering "METHOD /path"; anything else is an unknown path. */
export function serviceWith(routes: Routes) {
  signIn();
  return stubFetch((request) => {
    const answer = routes[`${request.method} ${request.path}`];
    return answer === undefined
      ? jsonResponse(404, { message: "Rota desconhecida." })
      : answer(request);
  });
}

/** The writes sent, as [method, path, body]. */
export function writesOf(network: { requests: SeenRequest[] }) {
  return network.requests
    .filter((request) => request.method !== "GET")
    .map((request) => [request.method, request.path, request.body]);
}

/** A card as the page shows it, inside the confirmation dialog's provider. */
export function renderCard(card: ReactElement) {
  return render(<ConfirmProvider>{card}</ConfirmProvider>);
}
