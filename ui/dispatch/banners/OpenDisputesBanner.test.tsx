import { act, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { TestSocket } from "../../service/realtimeTestSocket";
import { jsonResponse, stubFetch, tokenWithClaims, type Answer } from "../../test/http";
import { countdownStarted } from "../../test/timers";
import openDisputes from "../held/testing/openDisputes.json";
import { dashboardChannel as channel } from "../testing/fakeRealtime";
import { OpenDisputesBanner } from "./OpenDisputesBanner";

vi.mock("../../service/realtime", () => import("../testing/fakeRealtime"));

const [timed, untimed] = openDisputes;
const expiresAt = Date.parse(timed?.expiresAt ?? "");

function disputesService(first: unknown) {
  const answers: (() => Answer)[] = [];
  let last: () => Answer = () => jsonResponse(200, first);
  const network = stubFetch((request) => {
    if (request.path !== "/order/disputes/open") return jsonResponse(404, {});
    last = answers.shift() ?? last;
    return last();
  });
  const reads = () => network.requests.length;
  return { reads, next: (answer: () => Answer) => answers.push(answer) };
}

const line = (reference: string) =>
  screen.getByText(`Negociação aberta no pedido ${reference}`).closest("li");

beforeEach(() => {
  window.sessionStorage.setItem("token", tokenWithClaims({ sub: "u1" }));
  channel.current = new TestSocket();
});

afterEach(() => {
  vi.useRealTimers();
});

describe("OpenDisputesBanner", () => {
  it("shows nothing without negotiations", async () => {
    const service = disputesService([]);
    const { container } = render(<OpenDisputesBanner />);
    await waitFor(() => {
      expect(service.reads()).toBe(1);
    });
    expect(container).toBeEmptyDOMElement();
  });

  it("warns of each negotiation, counting the deadline down every 10 s", async () => {
    vi.useFakeTimers({ toFake: ["setInterval", "clearInterval", "Date"], now: expiresAt - 61_000 });
    disputesService(openDisputes);
    render(<OpenDisputesBanner />);
    expect(await screen.findByText("Negociação aberta no pedido #4821")).toBeInTheDocument();
    expect(line("#4821")).toHaveTextContent(
      "Negociação aberta no pedido #4821 — responda no Gestor de Pedidos · vence em 2 min",
    );
    expect(screen.getByText("· vence em 2 min")).toHaveClass("banner__danger");
    expect(line("#4822")).toHaveTextContent(
      /^Negociação aberta no pedido #4822 — responda no Gestor de Pedidos$/,
    );

    await countdownStarted();
    act(() => {
      vi.advanceTimersByTime(10_000);
    });
    expect(screen.getByText("· vence em 1 min")).toHaveClass("banner__danger");
    act(() => {
      vi.advanceTimersByTime(60_000);
    });
    const expired = screen.getByText("· prazo vencido, verifique no Gestor de Pedidos");
    expect(expired.tagName).toBe("STRONG");
    expect(expired).toHaveClass("banner__danger");
  });

  it("a deadline over two minutes away is a warning", async () => {
    vi.useFakeTimers({
      toFake: ["setInterval", "clearInterval", "Date"],
      now: expiresAt - 210_000,
    });
    disputesService([timed]);
    render(<OpenDisputesBanner />);
    expect(await screen.findByText("· vence em 4 min")).toHaveClass("banner__warning");
  });

  it("keeps no clock while no negotiation has a deadline", async () => {
    vi.useFakeTimers({ toFake: ["setInterval", "clearInterval"] });
    disputesService([{ ...untimed, displayId: null }]);
    render(<OpenDisputesBanner />);
    expect(await screen.findByText("Negociação aberta no pedido sem número")).toBeInTheDocument();
    expect(vi.getTimerCount()).toBe(0);
  });

  it("counts a deadline that arrives later from the time it arrives", async () => {
    vi.useFakeTimers({
      toFake: ["setInterval", "clearInterval", "Date"],
      now: expiresAt - 600_000,
    });
    const service = disputesService([untimed]);
    render(<OpenDisputesBanner />);
    expect(await screen.findByText("Negociação aberta no pedido #4822")).toBeInTheDocument();
    vi.setSystemTime(expiresAt - 61_000);
    service.next(() => jsonResponse(200, openDisputes));
    act(() => channel.current?.serverSays("dashboard_updated"));
    expect(await screen.findByText("· vence em 2 min")).toBeInTheDocument();
  });

  it("reads again on dashboard_updated and connect, keeping the list when a read fails", async () => {
    const service = disputesService([untimed]);
    render(<OpenDisputesBanner />);
    expect(await screen.findByText("Negociação aberta no pedido #4822")).toBeInTheDocument();

    service.next(() => jsonResponse(200, openDisputes));
    act(() => channel.current?.serverSays("dashboard_updated"));
    expect(await screen.findByText("Negociação aberta no pedido #4821")).toBeInTheDocument();

    service.next(() => jsonResponse(503, { message: "Em manutenção." }));
    act(() => channel.current?.serverSays("connect"));
    await waitFor(() => {
      expect(service.reads()).toBe(3);
    });
    expect(screen.getByText("Negociação aberta no pedido #4821")).toBeInTheDocument();
    expect(screen.getByText("Negociação aberta no pedido #4822")).toBeInTheDocument();

    service.next(() => jsonResponse(200, []));
    act(() => channel.current?.serverSays("new_order"));
    act(() => channel.current?.serverSays("dashboard_updated"));
    await waitFor(() => {
      expect(screen.queryByRole("status")).toBeNull();
    });
    expect(service.reads()).toBe(4);
  });
});
