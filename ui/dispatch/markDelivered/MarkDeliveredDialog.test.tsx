import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { supportTrail } from "../../frame/supportTrail";
import { ActionRegistry } from "../../service/ActionRegistry";
import { deferred, jsonResponse, silentNetwork, stubFetch } from "../../test/http";
import { routeOrder } from "../routes/testing/routeFixture";
import { signIn } from "../routes/testing/signIn";
import { MarkDeliveredDialog } from "./MarkDeliveredDialog";

beforeEach(signIn);

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

function renderDialog(lastInRoute = false) {
  const onClose = vi.fn();
  const reload = vi.fn();
  render(
    <MarkDeliveredDialog
      order={routeOrder({ id: "o1", displayId: "42", amountToCollect: 30, paymentMethod: "PIX" })}
      courierName="Rafa"
      lastInRoute={lastInRoute}
      registry={new ActionRegistry()}
      onClose={onClose}
      reload={reload}
    />,
  );
  return { onClose, reload };
}

const markButton = () => screen.getByRole("button", { name: /Marcar como entregue|Marcando…/ });

describe("MarkDeliveredDialog", () => {
  it("shows who has the order, what to collect and warns when it concludes the route", () => {
    renderDialog(true);
    expect(
      screen.getByRole("alertdialog", { name: "Marcar o pedido #42 como entregue?" }),
    ).toHaveTextContent("Motoboy: RafaPix · Valor total R$ 30,00");
    expect(
      screen.getByText(
        "O motoboy normalmente marca a entrega pelo app. Sendo a última entrega, a rota será concluída.",
      ),
    ).toBeInTheDocument();
  });

  it("sends the mark, ignores Escape, the backdrop and Voltar while sending, then closes", async () => {
    const window = vi.spyOn(supportTrail, "window");
    const tap = vi.spyOn(supportTrail, "tap");
    const answer = deferred<Response>();
    const network = stubFetch(() => answer.promise);
    const { onClose } = renderDialog();
    expect(window).toHaveBeenCalledWith("Marcar como entregue");

    fireEvent.click(markButton());
    expect(tap).toHaveBeenCalledWith("Marcar como entregue");
    expect(markButton()).toHaveTextContent("Marcando…");
    expect(markButton()).toBeDisabled();
    fireEvent.keyDown(document, { key: "Escape" });
    fireEvent.mouseDown(document.querySelector(".modal-frame") as Element);
    fireEvent.click(screen.getByRole("button", { name: "Voltar" }));
    expect(onClose).not.toHaveBeenCalled();

    await act(async () => {
      answer.resolve(jsonResponse(200, {}));
      await answer.promise;
    });
    await waitFor(() => {
      expect(onClose).toHaveBeenCalled();
    });
    expect(network.requests.map((r) => [r.method, r.path, r.body])).toEqual([
      ["PATCH", "/order/o1/delivered", { delivered: true }],
    ]);
  });

  it("stays open saying so when the request times out, and reloads at once", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    stubFetch(silentNetwork);
    const { onClose, reload } = renderDialog();
    fireEvent.click(markButton());
    await act(async () => {
      await vi.advanceTimersByTimeAsync(20_000);
    });
    vi.useRealTimers();
    expect(await screen.findByRole("alert")).toHaveTextContent(
      "Sem resposta do servidor. Atualize a tela para conferir se a entrega foi marcada.",
    );
    expect(onClose).not.toHaveBeenCalled();
    expect(reload).toHaveBeenCalled();
    expect(markButton()).toHaveTextContent("Marcar como entregue");
  });

  it.each([
    [500, { message: "Erro interno" }, "Não foi possível marcar a entrega. Tente novamente."],
    [409, { message: "O pedido já foi entregue." }, "O pedido já foi entregue."],
    [400, undefined, "Não foi possível marcar a entrega. Tente novamente."],
  ])("a %i answer keeps the dialog with its text", async (status, body, text) => {
    stubFetch(() => jsonResponse(status, body));
    const { onClose, reload } = renderDialog();
    fireEvent.click(markButton());
    expect(await screen.findByRole("alert")).toHaveTextContent(text);
    expect(onClose).not.toHaveBeenCalled();
    expect(reload).not.toHaveBeenCalled();
  });
});
