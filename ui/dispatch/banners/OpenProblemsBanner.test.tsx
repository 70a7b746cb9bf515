import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { deferred, jsonResponse, stubFetch, tokenWithClaims } from "../../test/http";
import { makeProblem } from "../problems/problemFixture";
import type { DeliveryProblem } from "../records/types";
import { OpenProblemsBanner } from "./OpenProblemsBanner";

const REPORTED = "2026-03-10T20:00:00.000Z";
const minutesOn = (minutes: number) => Date.parse(REPORTED) + minutes * 60_000;

const twoOrders = makeProblem({
  id: "p1",
  note: "  Portão fechado, ninguém atende.  ",
  hasPhoto: true,
  motoboy: { id: "m1", name: "Carlos", phone: "11923456789" },
  orders: [
    { id: "o101", displayId: "101" },
    { id: "o102", displayId: "102" },
  ],
});
const unnumbered = makeProblem({
  id: "p2",
  reason: "PAYMENT",
  reportedAt: "2026-03-10T19:59:59.000Z",
  motoboy: { id: "m2", name: "Rafa", phone: null },
  orders: [{ id: "o9", displayId: null }],
});

interface Setup {
  problems: DeliveryProblem[];
  now: number;
  connected?: boolean;
}

function renderBanner(setup: Setup) {
  const reload = vi.fn(() => Promise.resolve());
  const onOpenPhoto = vi.fn();
  const banner = (now: number) => (
    <OpenProblemsBanner
      problems={setup.problems}
      now={now}
      connected={setup.connected ?? true}
      reload={reload}
      onOpenPhoto={onOpenPhoto}
    />
  );
  const view = render(banner(setup.now));
  const tick = (now: number) => {
    view.rerender(banner(now));
  };
  return { reload, onOpenPhoto, tick, container: view.container };
}

const row = (name: string) => screen.getByRole("group", { name });
const allowButton = (name: string) =>
  within(row(name)).getByRole("button", { name: /Liberar volta|Liberando…/ });

beforeEach(() => {
  window.sessionStorage.setItem("token", tokenWithClaims({ sub: "u1" }));
  window.sessionStorage.setItem("refreshToken", "r");
});

afterEach(() => {
  vi.unstubAllGlobals();
});

describe("OpenProblemsBanner", () => {
  it("shows nothing without open problems", () => {
    const { container } = renderBanner({ problems: [], now: minutesOn(0) });
    expect(container).toBeEmptyDOMElement();
  });

  it("shows each problem with its age, note, the courier's phone and its photo, and announces them all", () => {
    const { onOpenPhoto } = renderBanner({
      problems: [twoOrders, unnumbered],
      now: Date.parse(REPORTED) + 30_000,
    });
    const first = row("Problema com a entrega #101, #102");
    expect(within(first).getByText(/^Carlos · problema/)).toHaveTextContent(
      "Carlos · problema nas entregas #101, #102: Cliente não encontrado · agora",
    );
    expect(within(first).getByText("Portão fechado, ninguém atende.")).toBeInTheDocument();
    expect(within(first).getByText("(11) 92345-6789")).toBeInTheDocument();
    expect(within(first).getByRole("link", { name: "WhatsApp" })).toBeInTheDocument();
    expect(within(first).getByRole("button", { name: "Liberar volta" })).toBeEnabled();

    const second = row("Problema com a entrega sem número");
    expect(second).toHaveTextContent(
      "Rafa · problema na entrega sem número: Problema com o pagamento · agora",
    );
    expect(within(second).queryByRole("button", { name: "Ver foto" })).not.toBeInTheDocument();
    expect(within(second).queryByRole("link", { name: "WhatsApp" })).not.toBeInTheDocument();

    const alerts = screen.getAllByRole("alert");
    expect(alerts.map((alert) => alert.textContent)).toEqual([
      "Carlos · problema nas entregas #101, #102: Cliente não encontrado Rafa · problema na entrega sem número: Problema com o pagamento",
    ]);

    fireEvent.click(within(first).getByRole("button", { name: "Ver foto" }));
    expect(onOpenPhoto).toHaveBeenCalledWith(twoOrders);
  });

  it("moves ages and the return with the page clock, without any request", () => {
    const network = stubFetch(() => jsonResponse(204));
    const later = makeProblem({
      id: "p3",
      orders: [{ id: "o7", displayId: "7" }],
      returnAvailableAt: "2026-03-10T23:00:00.000Z",
    });
    const { tick } = renderBanner({ problems: [twoOrders, later], now: minutesOn(9) });
    expect(row("Problema com a entrega #101, #102")).toHaveTextContent("· há 9 min");
    expect(allowButton("Problema com a entrega #101, #102")).toHaveTextContent("Liberar volta");

    tick(minutesOn(10));
    const first = row("Problema com a entrega #101, #102");
    expect(first).toHaveTextContent("· há 10 min");
    expect(within(first).getByText("Volta liberada")).toBeInTheDocument();
    expect(within(first).queryByRole("button", { name: "Liberar volta" })).not.toBeInTheDocument();
    // Allowed later by the service: the button stays until that time.
    expect(allowButton("Problema com a entrega #7")).toHaveTextContent("Liberar volta");
    tick(Date.parse("2026-03-10T23:00:00.000Z"));
    expect(
      within(row("Problema com a entrega #7")).getByText("Volta liberada"),
    ).toBeInTheDocument();
    expect(network.requests).toEqual([]);
  });

  it("allows the return once, says so and reloads the dashboard", async () => {
    const answer = deferred<Response>();
    const network = stubFetch(() => answer.promise);
    const { reload } = renderBanner({ problems: [twoOrders, unnumbered], now: minutesOn(2) });
    const name = "Problema com a entrega #101, #102";

    fireEvent.click(allowButton(name));
    expect(allowButton(name)).toHaveTextContent("Liberando…");
    expect(allowButton(name)).toBeDisabled();
    fireEvent.click(allowButton(name));
    // The other row is still free to act.
    expect(allowButton("Problema com a entrega sem número")).toBeEnabled();

    await act(async () => {
      answer.resolve(jsonResponse(204));
      await answer.promise;
    });
    expect(await within(row(name)).findByText("Volta liberada")).toBeInTheDocument();
    expect(network.requests.map((r) => [r.method, r.path, r.body])).toEqual([
      ["POST", "/order/delivery-problem/p1/allow-return", undefined],
    ]);
    expect(reload).toHaveBeenCalledTimes(1);
  });

  it.each([
    {
      case: "the service's message",
      status: 409,
      body: { message: "O motoboy já voltou com este pedido.", code: "PROBLEM_CLOSED" },
      text: "O motoboy já voltou com este pedido.",
    },
    {
      case: "the banner's sentence without one",
      status: 500,
      body: {},
      text: "Não foi possível liberar a volta. Tente novamente.",
    },
  ])(
    "shows a refusal under the text ($case) and lets the operator press again",
    async (failure) => {
      let answers = 0;
      const network = stubFetch(() => {
        answers += 1;
        return answers === 1 ? jsonResponse(failure.status, failure.body) : jsonResponse(204);
      });
      const { reload } = renderBanner({ problems: [twoOrders], now: minutesOn(2) });
      const name = "Problema com a entrega #101, #102";

      fireEvent.click(allowButton(name));
      expect(await within(row(name)).findByRole("alert")).toHaveTextContent(failure.text);
      expect(allowButton(name)).toHaveTextContent("Liberar volta");
      expect(reload).not.toHaveBeenCalled();

      fireEvent.click(allowButton(name));
      expect(await within(row(name)).findByText("Volta liberada")).toBeInTheDocument();
      expect(within(row(name)).queryByRole("alert")).not.toBeInTheDocument();
      expect(network.requests).toHaveLength(2);
      expect(reload).toHaveBeenCalledTimes(1);
    },
  );

  it("keeps the return button disabled while the channel is offline", () => {
    const network = stubFetch(() => jsonResponse(204));
    renderBanner({ problems: [twoOrders], now: minutesOn(2), connected: false });
    const button = allowButton("Problema com a entrega #101, #102");
    expect(button).toBeDisabled();
    fireEvent.click(button);
    expect(network.requests).toEqual([]);
  });
});
