import { render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { deferred, jsonResponse, stubFetch, tokenWithClaims, type Answer } from "../../test/http";
import type { IfoodOrderView } from "../orders/ifoodOrderView";
import { minutesBefore, orderView } from "../orders/testing/ifoodFixtures";
import { IfoodOrderDetailsPanel } from "./IfoodOrderDetailsPanel";
import { bareDetails, fullDetails } from "./testing/detailsFixtures";

const JPEG = new Uint8Array([0xff, 0xd8, 0xff, 0xd9]);
const imageResponse = () =>
  new Response(JPEG, { status: 200, headers: { "Content-Type": "image/jpeg" } });

function network(routes: Record<string, () => Answer>) {
  return stubFetch((request) => routes[request.path]?.() ?? jsonResponse(404, {}));
}

function renderPanel(order: IfoodOrderView | null, connected = true) {
  const onRequestCancellation = vi.fn();
  const view = render(
    <IfoodOrderDetailsPanel
      order={order}
      connected={connected}
      onRequestCancellation={onRequestCancellation}
    />,
  );
  const show = (next: IfoodOrderView | null) => {
    view.rerender(
      <IfoodOrderDetailsPanel
        order={next}
        connected={connected}
        onRequestCancellation={onRequestCancellation}
      />,
    );
  };
  return { onRequestCancellation, show };
}

const section = (name: string) => screen.getByRole("region", { name });

beforeEach(() => {
  window.sessionStorage.setItem("token", tokenWithClaims({ sub: "u1" }));
});

describe("IfoodOrderDetailsPanel", () => {
  it("asks the selection to be made when none is", () => {
    const seen = network({});
    renderPanel(null);
    expect(screen.getByText("Nenhum pedido selecionado.")).toBeInTheDocument();
    expect(screen.getByText("Selecione um pedido para ver os detalhes.")).toBeInTheDocument();
    expect(seen.requests).toEqual([]);
  });

  it("shows the order from the page's data and iFood's live sections", async () => {
    network({ "/order/o1/ifood-details": () => jsonResponse(200, fullDetails) });
    const { onRequestCancellation } = renderPanel(
      orderView({
        id: "o1",
        displayId: "4821",
        ifoodStoreName: "Pizzaria Boa Centro",
        fulfillment: "PICKUP",
        customerName: null,
        customerPhone: null,
        amountToCollect: 62.9,
        paymentMethod: "CASH",
      }),
    );
    expect(screen.getByRole("heading", { name: "#4821" })).toBeInTheDocument();
    expect(screen.getByText("Loja no iFood: Pizzaria Boa Centro")).toBeInTheDocument();
    expect(screen.getByText("Em preparo")).toBeInTheDocument();
    expect(section("Atendimento")).toHaveTextContent("TipoRetirada");
    expect(section("Cliente")).toHaveTextContent(
      "Os dados do cliente são apagados 24 horas após o pedido.",
    );
    expect(screen.getByText("Consultando o iFood…")).toBeInTheDocument();

    const payment = await screen.findByRole("region", { name: "Pagamento no iFood" });
    expect(payment).toHaveTextContent("Total do pedidoR$ 62,90");
    expect(section("Itens")).toHaveTextContent("Obs.: Sem cebola");
    expect(section("Documento")).toHaveTextContent("CPF123.456.789-01");
    expect(section("Taxas adicionais")).toHaveTextContent("iFood 50% · Loja");

    await userEvent.click(screen.getByRole("button", { name: "Solicitar cancelamento" }));
    expect(onRequestCancellation).toHaveBeenCalledWith(expect.objectContaining({ id: "o1" }));
  });

  it("shows only the answer for the order selected last", async () => {
    const first = deferred<Response>();
    network({
      "/order/o1/ifood-details": () => first.promise,
      "/order/o2/ifood-details": () =>
        jsonResponse(200, { ...bareDetails, deliveryObservations: "Casa dos fundos" }),
    });
    const { show } = renderPanel(orderView({ id: "o1" }));
    show(orderView({ id: "o2" }));
    expect(await screen.findByText("Casa dos fundos")).toBeInTheDocument();
    first.resolve(jsonResponse(200, { ...bareDetails, deliveryObservations: "Portão azul" }));
    await first.promise;
    await new Promise((settled) => setTimeout(settled, 0));
    expect(screen.queryByText("Portão azul")).toBeNull();
    expect(screen.getByText("Casa dos fundos")).toBeInTheDocument();
  });

  it("fails the live block alone and asks again on retry", async () => {
    let calls = 0;
    network({
      "/order/o1/ifood-details": () => {
        calls += 1;
        return calls === 1
          ? jsonResponse(502, { message: "O iFood não respondeu." })
          : jsonResponse(200, bareDetails);
      },
    });
    renderPanel(orderView({ id: "o1" }));
    expect(await screen.findByRole("alert")).toHaveTextContent("O iFood não respondeu.");
    expect(section("Endereço")).toHaveTextContent("Rua Quatro de Março, 10");
    await userEvent.click(screen.getByRole("button", { name: "Tentar novamente" }));
    expect(await screen.findByRole("region", { name: "Documento" })).toHaveTextContent(
      "Os dados do cliente são apagados 24 horas após o pedido.",
    );
    expect(calls).toBe(2);
  });

  it("keeps the cancellation entry shut while offline and explains an open negotiation", () => {
    network({ "/order/o1/ifood-details": () => jsonResponse(200, bareDetails) });
    const { show } = renderPanel(orderView({ id: "o1" }), false);
    expect(screen.getByRole("button", { name: "Solicitar cancelamento" })).toBeDisabled();
    show(orderView({ id: "o1", openDispute: true, cancellationRequestedAt: minutesBefore(1) }));
    expect(screen.queryByRole("button", { name: "Solicitar cancelamento" })).toBeNull();
    expect(
      screen.getByText("Negociação aberta. Responda pelo Gestor de Pedidos."),
    ).toBeInTheDocument();
  });

  it("shows the delivery photo, enlarges it without reading it again and closes it with Escape", async () => {
    const seen = network({
      "/order/o1/ifood-details": () => jsonResponse(200, bareDetails),
      "/order/o1/delivery-photo": imageResponse,
    });
    renderPanel(
      orderView({
        id: "o1",
        status: "DELIVERED",
        deliveryPhotoAt: new Date(2026, 2, 10, 20, 5).toISOString(),
        deliveryPhotoTakenAt: new Date(2026, 2, 10, 20, 4).toISOString(),
      }),
    );
    const photoBlock = section("Foto de comprovação");
    expect(photoBlock).toHaveTextContent("Carregando…");
    const photo = await within(photoBlock).findByRole("img", {
      name: "Foto de comprovação da entrega",
    });
    expect(photoBlock).toHaveTextContent("Tirada10/03, 20:04");
    expect(photoBlock).toHaveTextContent("Recebida10/03, 20:05");
    await userEvent.click(photo);
    const viewer = screen.getByRole("dialog", { name: "Foto de comprovação" });
    expect(
      within(viewer).getByRole("img", { name: "Foto de comprovação da entrega" }),
    ).toHaveAttribute("src", photo.getAttribute("src"));
    expect(within(viewer).getByRole("button", { name: "Baixar foto" })).toBeInTheDocument();
    expect(
      seen.requests.filter((request) => request.path === "/order/o1/delivery-photo"),
    ).toHaveLength(1);
    await userEvent.keyboard("{Escape}");
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it.each([
    { status: 500, text: "Não foi possível carregar a foto.", retry: true },
    { status: 404, text: "A foto desta entrega já foi apagada.", retry: false },
  ])("keeps a photo failure ($status) inside its block, retry: $retry", async (failure) => {
    network({
      "/order/o1/ifood-details": () => jsonResponse(200, bareDetails),
      "/order/o1/delivery-photo": () => jsonResponse(failure.status, {}),
    });
    renderPanel(orderView({ id: "o1", status: "DELIVERED", deliveryPhotoAt: minutesBefore(1) }));
    const photoBlock = section("Foto de comprovação");
    expect(await within(photoBlock).findByRole("alert")).toHaveTextContent(failure.text);
    expect(within(photoBlock).queryByRole("button", { name: "Tentar novamente" }) !== null).toBe(
      failure.retry,
    );
    expect(section("Histórico")).toBeInTheDocument();
  });
});
