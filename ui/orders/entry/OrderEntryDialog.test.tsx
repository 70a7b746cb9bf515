import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { signIn } from "../../dispatch/routes/testing/signIn";
import { supportTrail } from "../../frame/supportTrail";
import {
  deferred,
  jsonResponse,
  silentNetwork,
  stubFetch,
  type Answer,
  type SeenRequest,
} from "../../test/http";
import { ENTRY_TEXTS } from "./entryTexts";
import { OrderEntryDialog } from "./OrderEntryDialog";

beforeEach(() => {
  signIn();
  Element.prototype.scrollIntoView = vi.fn();
});

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

const OPTION = {
  token: "loc-1",
  formattedAddress: "Av. Independência, 1250 - Centro, Taubaté - SP",
  partialMatch: false,
  distanceKm: 2.4,
  deliveryFee: 7.5,
  parsed: { streetName: "Av. Independência", streetNumber: "1250", neighborhood: "Centro" },
  warning: null,
  postalCodeMismatch: false,
};

type Routes = Partial<Record<string, (request: SeenRequest) => Answer>>;

/** The service: the store's settings, a map that finds the one address, and the given routes. */
function stubService(routes: Routes = {}) {
  const defaults: Routes = {
    "GET /store/me": () => jsonResponse(200, { name: "Loja", defaultDeliveryMinutes: 45 }),
    "POST /order/street-suggest": () => jsonResponse(200, { suggestions: [] }),
    "POST /order/address-preview": () => jsonResponse(200, { options: [OPTION], defaultOption: 0 }),
    "POST /order/customer-lookup": () => jsonResponse(200, { found: false }),
    "POST /order/manual": () => jsonResponse(201, { id: "o1" }),
  };
  return stubFetch((request) => {
    const route =
      routes[`${request.method} ${request.path}`] ?? defaults[`${request.method} ${request.path}`];
    return route === undefined
      ? jsonResponse(404, { message: "Rota desconhecida." })
      : route(request);
  });
}

function renderDialog() {
  const calls: string[] = [];
  const onClose = vi.fn(() => calls.push("close"));
  const onCreated = vi.fn(() => calls.push("created"));
  render(<OrderEntryDialog onClose={onClose} onCreated={onCreated} />);
  return { onClose, onCreated, calls };
}

const field = (label: string | RegExp) => screen.getByLabelText(label);
const submitButton = () => screen.getByRole("button", { name: /^(Lançar pedido|Lançando…)$/ });
const manualBodies = (requests: SeenRequest[]) =>
  requests.filter((r) => r.path === "/order/manual").map((r) => r.body);

function type(label: string | RegExp, text: string) {
  fireEvent.change(field(label), { target: { value: text } });
}

/** Street and number typed, then the number field left: the block checks the address. */
function typeAddress() {
  type("Rua *", "Av. Independência");
  type("Número *", "1250");
  fireEvent.blur(field("Número *"));
}

describe("OrderEntryDialog", () => {
  it("opens empty with the street focused, the fee locked and the store's minutes", async () => {
    const window = vi.spyOn(supportTrail, "window");
    stubService();
    renderDialog();
    expect(window).toHaveBeenCalledWith("Lançar pedido");
    expect(screen.getByRole("dialog", { name: "Lançar pedido" })).toHaveTextContent(
      "Pedido por telefone, WhatsApp ou balcão",
    );
    expect(field("Rua *")).toHaveFocus();
    const fee = field(/^Taxa de entrega/);
    expect(fee).toHaveAttribute("readonly");
    expect(fee).toHaveAttribute("placeholder", "—");
    expect(screen.getByText("(calculada pela distância)")).toBeInTheDocument();
    await waitFor(() => {
      expect(field("Tempo para entrega")).toHaveAttribute("placeholder", "45 (padrão da loja)");
    });
    expect(screen.getByRole("button", { name: "Dinheiro" })).toHaveAttribute(
      "aria-pressed",
      "true",
    );
  });

  it("says 30 minutes when the store cannot be read", async () => {
    const network = stubService({ "GET /store/me": () => jsonResponse(500, {}) });
    renderDialog();
    await waitFor(() => {
      expect(network.requests.some((r) => r.path === "/store/me")).toBe(true);
    });
    await act(async () => {
      await Promise.resolve();
    });
    expect(field("Tempo para entrega")).toHaveAttribute("placeholder", "30 (padrão da loja)");
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it("creates an order from a checked address, then reloads and closes", async () => {
    const tap = vi.spyOn(supportTrail, "tap");
    const network = stubService();
    const { calls } = renderDialog();
    typeAddress();
    await waitFor(() => {
      expect(field(/^Taxa de entrega/)).toHaveValue("7,50");
    });
    type("Bairro", " Centro ");
    type("Complemento", "Apto 32");
    type("Nome do cliente", " Maria ");
    type("Telefone", "(12) 99999-0000");
    type("Valor total", "42,00");
    type("Troco para", "50,00");
    expect(screen.getByText("Troco para", { selector: "span" })).toHaveTextContent(
      "Troco para R$ 50,00",
    );
    type("Tempo para entrega", "45,5");
    fireEvent.click(screen.getByRole("checkbox", { name: /Tem bebida/ }));

    fireEvent.click(submitButton());
    expect(tap).toHaveBeenCalledWith("Lançar pedido");
    await waitFor(() => {
      expect(calls).toEqual(["created", "close"]);
    });
    expect(manualBodies(network.requests)).toEqual([
      {
        streetName: "Av. Independência",
        streetNumber: "1250",
        neighborhood: "Centro",
        locationToken: "loc-1",
        complement: "Apto 32",
        customerName: "Maria",
        customerPhone: "(12) 99999-0000",
        amountToCollect: 42,
        paymentMethod: "CASH",
        changeFor: 50,
        hasDrink: true,
        deliveryFee: 7.5,
        deliveryFeeFromPreview: true,
        deliveryMinutes: 45.5,
      },
    ]);
  });

  it("lets the fee be typed when the map finds nothing, and sends it as typed", async () => {
    const network = stubService({
      "POST /order/address-preview": () => jsonResponse(200, { options: [] }),
    });
    const { onCreated } = renderDialog();
    typeAddress();
    expect(await screen.findByText("Endereço não encontrado no mapa")).toBeInTheDocument();
    const fee = field("Taxa de entrega");
    expect(fee).not.toHaveAttribute("readonly");
    expect(screen.queryByText("(calculada pela distância)")).toBeNull();
    fireEvent.change(fee, { target: { value: "7,50" } });
    fireEvent.click(screen.getByRole("button", { name: "Já pago" }));
    expect(screen.queryByLabelText("Valor total")).toBeNull();

    fireEvent.click(submitButton());
    await waitFor(() => {
      expect(onCreated).toHaveBeenCalled();
    });
    expect(manualBodies(network.requests)).toEqual([
      {
        streetName: "Av. Independência",
        streetNumber: "1250",
        deliveryFee: 7.5,
        deliveryFeeFromPreview: false,
      },
    ]);
  });

  it("cannot be sent while the address is being checked", async () => {
    const preview = deferred<Response>();
    stubService({ "POST /order/address-preview": () => preview.promise });
    renderDialog();
    typeAddress();
    expect(submitButton()).toBeDisabled();
    await act(async () => {
      preview.resolve(jsonResponse(200, { options: [OPTION], defaultOption: 0 }));
      await preview.promise;
    });
    await waitFor(() => {
      expect(submitButton()).toBeEnabled();
    });
  });

  it("stops at the first check that fails, sends nothing and shows the line in view", () => {
    const scrolled = vi.fn();
    Element.prototype.scrollIntoView = scrolled;
    const network = stubService();
    renderDialog();
    fireEvent.click(submitButton());
    expect(screen.getByRole("alert")).toHaveTextContent(ENTRY_TEXTS.addressRequired);
    expect(scrolled).toHaveBeenCalledTimes(1);

    type("Rua *", "Av. Independência");
    type("Número *", "1250");
    type("Valor total", "42,00");
    type("Troco para", "42,00");
    const changeLine = screen.getByText(/^Troco/, {
      selector: ".order-entry__change-part--danger",
    });
    expect(changeLine).toHaveTextContent("Troco R$ 0,00 — precisa ser maior que o valor");
    fireEvent.click(submitButton());
    expect(screen.getByRole("alert")).toHaveTextContent(ENTRY_TEXTS.changeTooSmall);
    expect(manualBodies(network.requests)).toEqual([]);
  });

  it("keeps every field after no answer, says so and reloads the pending list", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    stubService({ "POST /order/manual": silentNetwork });
    const { onClose, onCreated } = renderDialog();
    type("Rua *", "Av. Independência");
    type("Número *", "1250");
    type("Nome do cliente", "Maria");
    fireEvent.click(screen.getByRole("button", { name: "Pix na entrega" }));
    type("Valor total", "42,00");

    fireEvent.click(submitButton());
    expect(submitButton()).toHaveTextContent("Lançando…");
    expect(submitButton()).toBeDisabled();
    expect(screen.getByRole("button", { name: "Cancelar" })).toBeDisabled();
    await act(async () => {
      await vi.advanceTimersByTimeAsync(20_000);
    });

    expect(screen.getByRole("alert")).toHaveTextContent(ENTRY_TEXTS.noAnswer);
    expect(onCreated).toHaveBeenCalledTimes(1);
    expect(onClose).not.toHaveBeenCalled();
    expect(submitButton()).toHaveTextContent("Lançar pedido");
    expect(field("Rua *")).toHaveValue("Av. Independência");
    expect(field("Número *")).toHaveValue("1250");
    expect(field("Nome do cliente")).toHaveValue("Maria");
    expect(field("Valor total")).toHaveValue("42,00");
    expect(screen.getByRole("button", { name: "Pix na entrega" })).toHaveAttribute(
      "aria-pressed",
      "true",
    );
  });

  it("shows the service's message when the order is refused and stays open", async () => {
    stubService({
      "POST /order/manual": () => jsonResponse(409, { message: "Nenhum turno aberto." }),
    });
    const { onClose, onCreated } = renderDialog();
    type("Rua *", "Av. Independência");
    type("Número *", "1250");
    fireEvent.click(screen.getByRole("button", { name: "Já pago" }));
    fireEvent.click(submitButton());
    expect(await screen.findByRole("alert")).toHaveTextContent("Nenhum turno aberto.");
    expect(onCreated).not.toHaveBeenCalled();
    expect(onClose).not.toHaveBeenCalled();
    expect(submitButton()).toBeEnabled();
  });

  it("closes only through its own buttons", () => {
    stubService();
    const { onClose } = renderDialog();
    const dialog = screen.getByRole("dialog");
    fireEvent.keyDown(document, { key: "Escape" });
    fireEvent.mouseDown(dialog.parentElement as Element);
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.click(within(dialog).getByRole("button", { name: "Cancelar" }));
    expect(onClose).toHaveBeenCalledTimes(1);
  });
});
