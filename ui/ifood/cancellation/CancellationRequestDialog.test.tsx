import { fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { ConfirmProvider } from "../../frame/confirm/ConfirmProvider";
import {
  deferred,
  jsonResponse,
  stubFetch,
  tokenWithClaims,
  type Answer,
  type SeenRequest,
} from "../../test/http";
import { CancellationRequestDialog } from "./CancellationRequestDialog";
import { heldCancellationEndpoints, orderCancellationEndpoints } from "./cancellationState";

const order = {
  id: "o1",
  displayId: "4821",
  streetName: "Rua Dr. Souza Alves",
  streetNumber: "120",
};
const reasons = [
  { cancelCodeId: "501", description: "Problemas de sistema" },
  { cancelCodeId: "503", description: "Item indisponível" },
];

type Routes = Record<string, (request: SeenRequest) => Answer>;

function open(routes: Routes, endpoints = orderCancellationEndpoints(order.id)) {
  const network = stubFetch((request) => {
    const route = routes[`${request.method} ${request.path}`];
    return route !== undefined ? route(request) : jsonResponse(404, { message: "Não encontrado." });
  });
  const callbacks = { onClose: vi.fn(), onSent: vi.fn(), onFailed: vi.fn() };
  render(
    <ConfirmProvider>
      <CancellationRequestDialog order={order} endpoints={endpoints} {...callbacks} />
    </ConfirmProvider>,
  );
  const posts = () => network.requests.filter((request) => request.method === "POST");
  return { network, posts, ...callbacks };
}

const dialog = () => screen.getByRole("dialog", { name: "Solicitar cancelamento" });
const submitButton = () => within(dialog()).getByRole("button", { name: "Solicitar cancelamento" });
const question = () =>
  screen.getByRole("alertdialog", { name: "Solicitar cancelamento no iFood?" });

async function chooseReason(description: string) {
  const select = await screen.findByLabelText("Motivo");
  await userEvent.selectOptions(select, description);
}

beforeEach(() => {
  window.sessionStorage.setItem("token", tokenWithClaims({ sub: "u1" }));
});

describe("CancellationRequestDialog", () => {
  it("asks with the chosen reason and sends the code alone when the note is blank", async () => {
    const { posts, onSent, onFailed } = open({
      "GET /order/o1/cancellation-reasons": () => jsonResponse(200, reasons),
      "POST /order/o1/request-cancellation": () => jsonResponse(204),
    });
    expect(within(dialog()).getByText("#4821")).toBeInTheDocument();
    expect(dialog()).toHaveTextContent("Rua Dr. Souza Alves, 120");
    expect(screen.getByText("Consultando motivos no iFood…")).toBeInTheDocument();
    await chooseReason("Item indisponível");
    await userEvent.type(screen.getByLabelText(/Observação/), "   ");
    expect(screen.getByText("3/255")).toBeInTheDocument();

    await userEvent.click(submitButton());
    expect(question()).toHaveTextContent("Motivo: Item indisponível");
    // A second click while the question is open asks nothing more.
    fireEvent.click(submitButton());
    expect(screen.getAllByRole("alertdialog")).toHaveLength(1);
    await userEvent.click(
      within(question()).getByRole("button", { name: "Solicitar cancelamento" }),
    );

    expect(await screen.findByText("Solicitação enviada. Aguardando o iFood.")).toBeInTheDocument();
    expect(posts().map((request) => request.body)).toEqual([{ cancellationCode: "503" }]);
    expect(onSent).toHaveBeenCalledTimes(1);
    expect(onFailed).not.toHaveBeenCalled();
    expect(
      within(dialog())
        .getAllByRole("button")
        .map((button) => button.textContent),
    ).toEqual(["Fechar"]);
  });

  it("sends nothing when the question is refused", async () => {
    const { posts } = open({
      "GET /order/o1/cancellation-reasons": () => jsonResponse(200, reasons),
    });
    await chooseReason("Problemas de sistema");
    await userEvent.click(submitButton());
    await userEvent.click(within(question()).getByRole("button", { name: "Voltar" }));
    expect(posts()).toEqual([]);
    expect(submitButton()).toBeEnabled();
  });

  it("runs one request at a time and sends the trimmed note", async () => {
    const answer = deferred<Response>();
    const { posts, onSent } = open({
      "GET /order/o1/cancellation-reasons": () => jsonResponse(200, reasons),
      "POST /order/o1/request-cancellation": () => answer.promise,
    });
    await chooseReason("Item indisponível");
    await userEvent.type(screen.getByLabelText(/Observação/), "  acabou a massa ");
    await userEvent.click(submitButton());
    await userEvent.click(
      within(question()).getByRole("button", { name: "Solicitar cancelamento" }),
    );
    const running = await within(dialog()).findByRole("button", { name: "Enviando…" });
    expect(running).toBeDisabled();
    expect(within(dialog()).getByRole("button", { name: "Voltar" })).toBeDisabled();
    expect(screen.getByLabelText("Motivo")).toBeDisabled();
    fireEvent.click(running);
    answer.resolve(jsonResponse(204));
    await screen.findByText("Solicitação enviada. Aguardando o iFood.");
    expect(posts().map((request) => request.body)).toEqual([
      { cancellationCode: "503", reason: "acabou a massa" },
    ]);
    expect(onSent).toHaveBeenCalledTimes(1);
  });

  it("keeps a failure in the dialog and blocks the submit until the form changes", async () => {
    const { posts, onFailed, onSent } = open({
      "GET /order/o1/cancellation-reasons": () => jsonResponse(200, reasons),
      "POST /order/o1/request-cancellation": () =>
        jsonResponse(422, { message: "O iFood recusou o pedido." }),
    });
    await chooseReason("Item indisponível");
    await userEvent.click(submitButton());
    await userEvent.click(
      within(question()).getByRole("button", { name: "Solicitar cancelamento" }),
    );
    expect(await within(dialog()).findByRole("alert")).toHaveTextContent(
      "O iFood recusou o pedido.",
    );
    expect(onFailed).toHaveBeenCalledTimes(1);
    expect(onSent).not.toHaveBeenCalled();
    expect(submitButton()).toBeDisabled();
    expect(within(dialog()).getByRole("button", { name: "Fechar" })).toBeEnabled();

    await userEvent.type(screen.getByLabelText(/Observação/), "x");
    expect(within(dialog()).queryByRole("alert")).toBeNull();
    expect(submitButton()).toBeEnabled();
    expect(posts()).toHaveLength(1);
  });

  it("says a request without answer may have been sent", async () => {
    open({
      "GET /order/o1/cancellation-reasons": () => jsonResponse(200, reasons),
      "POST /order/o1/request-cancellation": () => Promise.reject(new TypeError("Failed to fetch")),
    });
    await chooseReason("Item indisponível");
    await userEvent.click(submitButton());
    await userEvent.click(
      within(question()).getByRole("button", { name: "Solicitar cancelamento" }),
    );
    expect(await within(dialog()).findByRole("alert")).toHaveTextContent(
      "Sem resposta do servidor. A solicitação pode ter sido enviada: verifique o selo “Cancelamento solicitado” ou o Gestor de Pedidos antes de repetir.",
    );
  });

  it("says iFood allows no cancellation when it offers no reason", async () => {
    const { onClose } = open({
      "GET /order/o1/cancellation-reasons": () => jsonResponse(200, null),
    });
    expect(
      await screen.findByText("O iFood não permite cancelar este pedido."),
    ).toBeInTheDocument();
    const buttons = within(dialog()).getAllByRole("button");
    expect(buttons.map((button) => button.textContent)).toEqual(["Fechar"]);
    await userEvent.click(buttons[0] as HTMLElement);
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it("shows a failed reasons read with a retry that reads them again", async () => {
    let calls = 0;
    open({
      "GET /order/o1/cancellation-reasons": () => {
        calls += 1;
        return calls === 1
          ? jsonResponse(503, { message: "iFood indisponível no momento." })
          : jsonResponse(200, reasons);
      },
    });
    const failure = await screen.findByText("Não foi possível consultar o iFood.");
    expect(failure.closest("[role=alert]")).toHaveTextContent("iFood indisponível no momento.");
    expect(within(dialog()).queryByRole("button", { name: "Solicitar cancelamento" })).toBeNull();
    await userEvent.click(screen.getByRole("button", { name: "Tentar novamente" }));
    expect(await screen.findByLabelText("Motivo")).toBeInTheDocument();
  });

  it("keeps the first 255 characters of a pasted note", async () => {
    open({ "GET /order/o1/cancellation-reasons": () => jsonResponse(200, reasons) });
    const note = await screen.findByLabelText(/Observação/);
    fireEvent.change(note, { target: { value: "y".repeat(300) } });
    expect(note).toHaveValue("y".repeat(255));
    expect(screen.getByText("255/255")).toBeInTheDocument();
  });

  it("works the same on a held order's paths", async () => {
    const { posts } = open(
      {
        "GET /order/held/h1/cancellation-reasons": () => jsonResponse(200, reasons),
        "POST /order/held/h1/request-cancellation": () => jsonResponse(204),
      },
      heldCancellationEndpoints("h1"),
    );
    await chooseReason("Problemas de sistema");
    await userEvent.click(submitButton());
    await userEvent.click(
      within(question()).getByRole("button", { name: "Solicitar cancelamento" }),
    );
    await screen.findByText("Solicitação enviada. Aguardando o iFood.");
    expect(posts().map((request) => [request.path, request.body])).toEqual([
      ["/order/held/h1/request-cancellation", { cancellationCode: "501" }],
    ]);
  });

  it("closes on a click outside, except while the request runs", async () => {
    const answer = deferred<Response>();
    const { onClose } = open({
      "GET /order/o1/cancellation-reasons": () => jsonResponse(200, reasons),
      "POST /order/o1/request-cancellation": () => answer.promise,
    });
    await chooseReason("Item indisponível");
    await userEvent.click(submitButton());
    await userEvent.click(
      within(question()).getByRole("button", { name: "Solicitar cancelamento" }),
    );
    await within(dialog()).findByRole("button", { name: "Enviando…" });
    const scrim = dialog().parentElement as HTMLElement;
    fireEvent.mouseDown(scrim);
    expect(onClose).not.toHaveBeenCalled();
    answer.resolve(jsonResponse(204));
    await screen.findByText("Solicitação enviada. Aguardando o iFood.");
    fireEvent.mouseDown(scrim);
    await waitFor(() => {
      expect(onClose).toHaveBeenCalledTimes(1);
    });
  });
  it("closes on Escape, except while its question is open or the request runs", async () => {
    const answer = deferred<Response>();
    const { onClose } = open({
      "GET /order/o1/cancellation-reasons": () => jsonResponse(200, reasons),
      "POST /order/o1/request-cancellation": () => answer.promise,
    });
    await chooseReason("Item indisponível");
    await userEvent.click(submitButton());
    // The question is drawn on top: Escape answers it and leaves the dialog.
    await userEvent.keyboard("{Escape}");
    expect(screen.queryByRole("alertdialog")).toBeNull();
    expect(dialog()).toBeInTheDocument();
    expect(onClose).not.toHaveBeenCalled();

    await userEvent.click(submitButton());
    await userEvent.click(
      within(question()).getByRole("button", { name: "Solicitar cancelamento" }),
    );
    await within(dialog()).findByRole("button", { name: "Enviando…" });
    fireEvent.keyDown(document, { key: "Escape" });
    expect(onClose).not.toHaveBeenCalled();
    answer.resolve(jsonResponse(204));
    await screen.findByText("Solicitação enviada. Aguardando o iFood.");
    await userEvent.keyboard("{Escape}");
    expect(onClose).toHaveBeenCalledTimes(1);
  });
});
