import { fireEvent, screen } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import type { Order } from "../records/types";
import type { PanelTakeover } from "./panelTakeover";
import { makeOrder } from "./testing/orderFixture";
import { renderPanel, signIn } from "./testing/renderPanel";

beforeEach(() => {
  signIn();
  Element.prototype.scrollIntoView = vi.fn();
});

const orders = [
  makeOrder({ id: "a", displayId: "10", customerName: "Ana" }),
  makeOrder({ id: "b", displayId: "11", customerName: "Bia" }),
];

function listedBy(matches: (order: Order) => boolean) {
  return (
    <ul aria-label="Pedidos da rota">
      {orders.filter(matches).map((order) => (
        <li key={order.id}>{order.customerName}</li>
      ))}
    </ul>
  );
}

describe("panel slots", () => {
  it("shows the waiting section under the cards in normal mode", () => {
    renderPanel({ orders, extra: { waitingSection: <p>Rotas aguardando</p> } });
    expect(screen.getByText("Rotas aguardando")).toBeInTheDocument();
    expect(screen.getByRole("article", { name: "#10" })).toBeInTheDocument();
  });

  it("lends the list and the footer to a takeover, the panel's search still applying", () => {
    const takeover: PanelTakeover = { list: listedBy, footer: <p>Editando rota</p> };
    renderPanel({ orders, extra: { takeover, waitingSection: <p>Rotas aguardando</p> } });
    expect(screen.queryByRole("article")).toBeNull();
    expect(screen.queryByText("Rotas aguardando")).toBeNull();
    expect(screen.getByText("Editando rota")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "Selecione pedidos para atribuir" })).toBeNull();
    expect(screen.getByRole("list", { name: "Pedidos da rota" })).toHaveTextContent("AnaBia");

    fireEvent.change(
      screen.getByRole("searchbox", { name: "Buscar por número, nome, telefone ou rua" }),
      { target: { value: "bia" } },
    );
    expect(screen.getByRole("list", { name: "Pedidos da rota" })).toHaveTextContent(/^Bia$/);
  });
});
