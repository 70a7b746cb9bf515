import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { deferred, jsonResponse, stubFetch, type Deferred } from "../../test/http";
import { signIn } from "../../dispatch/routes/testing/signIn";
import {
  AddressCheckHarness,
  hostText,
  numberField,
  okJson,
  postalCodeField,
  requestsTo,
  streetField,
} from "./addressCheckHarness";

beforeEach(signIn);

afterEach(() => {
  vi.useRealTimers();
});

const PREVIEW = "/order/address-preview";
const CEP_LOOKUP = "/order/postal-code-lookup";

/** A network where each request waits until the test answers it. */
function heldNetwork() {
  const held: Deferred<Response>[] = [];
  const network = stubFetch((request) => {
    if (request.path === "/order/street-suggest") return okJson({ suggestions: [] });
    const answer = deferred<Response>();
    held.push(answer);
    return answer.promise;
  });
  async function answer(index: number, response: Response) {
    await act(async () => {
      held[index]?.resolve(response);
      await Promise.resolve();
    });
  }
  return { network, answer };
}

function typeAddress(street: string, number: string) {
  fireEvent.change(streetField(), { target: { value: street } });
  fireEvent.change(numberField(), { target: { value: number } });
}

function leaveNumber() {
  act(() => {
    numberField().focus();
  });
  act(() => {
    numberField().blur();
  });
}

const place = {
  token: "t-centro",
  formattedAddress: "Av. Independência, 1250 - Centro, Taubaté - SP",
  partialMatch: false,
  distanceKm: 2.4,
  deliveryFee: 7.5,
  parsed: {
    streetName: "Avenida Independência",
    streetNumber: "1250",
    neighborhood: "Centro",
    postalCode: "12020-270",
  },
  warning: null,
  postalCodeMismatch: false,
};

describe("AddressCheck", () => {
  it("opens with the street field focused and the search unavailable until street and number are typed", () => {
    stubFetch(() => okJson({ suggestions: [] }));
    render(<AddressCheckHarness />);
    expect(streetField()).toHaveFocus();
    const search = screen.getByRole("button", { name: "Buscar" });
    expect(search).toBeDisabled();
    typeAddress("Av. Independência", "1250");
    expect(search).toBeEnabled();
    expect(
      screen.getByText("Texto livre, lido pelo motoboy. Não interfere na busca."),
    ).toBeInTheDocument();
  });

  it("asks once for the same address, lets the operator choose, and never overwrites a typed neighbourhood", async () => {
    const { network, answer } = heldNetwork();
    render(<AddressCheckHarness />);
    typeAddress("av independencia", "1250");
    fireEvent.change(screen.getByRole("textbox", { name: "Bairro" }), {
      target: { value: "Jardim" },
    });
    leaveNumber();
    expect(screen.getByRole("button", { name: "Buscando…" })).toBeDisabled();
    expect(requestsTo(network.requests, PREVIEW).map((request) => request.body)).toEqual([
      { streetName: "av independencia", streetNumber: "1250" },
    ]);

    await answer(
      0,
      okJson({
        options: [
          place,
          {
            ...place,
            token: "t-far",
            formattedAddress: "Rua Independência, 1250 - Tremembé",
            distanceKm: 21,
            warning: "far",
            postalCodeMismatch: true,
          },
          {
            ...place,
            token: "t-too-far",
            formattedAddress: "Av. Independência, 1250 - Campos",
            distanceKm: 31.25,
            warning: "tooFar",
          },
        ],
        defaultOption: null,
      }),
    );
    expect(hostText("Estado")).toBe("choose");
    expect(screen.getByText("Endereços encontrados")).toBeInTheDocument();
    expect(screen.getByText("Toque no endereço certo.")).toBeInTheDocument();
    expect(screen.getByText("Nenhum endereço escolhido")).toBeInTheDocument();
    expect(
      screen.getByText("O CEP não confere com este endereço. Confira com o cliente."),
    ).toBeInTheDocument();
    const tooFar = screen.getByRole("button", { name: /Campos/ });
    expect(tooFar).toBeDisabled();
    expect(tooFar).toHaveTextContent(
      "31,25 km da loja" + "Mais de 30 km da loja. Não é possível escolher.",
    );
    expect(screen.getByRole("button", { name: /Tremembé/ })).toHaveTextContent(
      "Provavelmente errado: mais de 20 km da loja.",
    );

    leaveNumber();
    expect(requestsTo(network.requests, PREVIEW)).toHaveLength(1);

    const centro = screen.getByRole("button", { name: /Centro, Taubaté/ });
    fireEvent.click(centro);
    expect(centro).toHaveAttribute("aria-pressed", "true");
    expect(hostText("Taxa")).toBe("7,50");
    expect(hostText("Escolhido")).toBe("t-centro");
    expect(streetField()).toHaveValue("Avenida Independência");
    expect(screen.getByRole("textbox", { name: "Bairro" })).toHaveValue("Jardim");
    expect(postalCodeField()).toHaveValue("12020-270");
    expect(screen.queryByText("Nenhum endereço escolhido")).not.toBeInTheDocument();

    // The merged address counts as checked: leaving a field asks nothing more.
    leaveNumber();
    expect(requestsTo(network.requests, PREVIEW)).toHaveLength(1);
  });

  it("tells a service that did not answer from an address not found, and asks again after a failure", async () => {
    const { network, answer } = heldNetwork();
    render(<AddressCheckHarness />);
    typeAddress("Rua A", "10");
    leaveNumber();
    await answer(0, jsonResponse(502, { message: "O serviço de mapas não respondeu." }));
    expect(hostText("Estado")).toBe("unavailable");
    expect(screen.getByRole("alert")).toHaveTextContent("O serviço de mapas não respondeu.");
    expect(hostText("Erro")).toBe("");

    // The failure forgot the address, so leaving again asks again.
    leaveNumber();
    expect(requestsTo(network.requests, PREVIEW)).toHaveLength(2);
    await answer(1, jsonResponse(422, { message: "Número inválido." }));
    expect(hostText("Estado")).toBe("not_found");
    expect(hostText("Erro")).toBe("Número inválido.");
    expect(screen.getByText("Endereço não encontrado no mapa")).toBeInTheDocument();

    fireEvent.keyDown(numberField(), { key: "Enter" });
    expect(hostText("Erro")).toBe("");
    await answer(2, jsonResponse(502, {}));
    fireEvent.click(screen.getByRole("button", { name: "Tentar novamente" }));
    await answer(3, okJson({ found: true, ...place }));
    expect(hostText("Estado")).toBe("ok");
    expect(screen.getByText("Endereço encontrado")).toBeInTheDocument();
    expect(hostText("Escolhido")).toBe("");
    expect(requestsTo(network.requests, PREVIEW)).toHaveLength(4);
  });

  it("drops the answer for an address the operator changed meanwhile, and checks the new one", async () => {
    const { network, answer } = heldNetwork();
    render(<AddressCheckHarness />);
    typeAddress("Rua A", "10");
    leaveNumber();
    fireEvent.change(numberField(), { target: { value: "12" } });
    expect(hostText("Estado")).toBe("idle");
    leaveNumber();
    expect(requestsTo(network.requests, PREVIEW).map((request) => request.body)).toEqual([
      { streetName: "Rua A", streetNumber: "10" },
      { streetName: "Rua A", streetNumber: "12" },
    ]);
    await answer(0, okJson({ options: [{ ...place, token: "t-10" }], defaultOption: 0 }));
    expect(hostText("Estado")).toBe("checking");
    expect(hostText("Taxa")).toBe("");
    await answer(
      1,
      okJson({ options: [{ ...place, token: "t-12", deliveryFee: null }], defaultOption: 0 }),
    );
    expect(hostText("Estado")).toBe("no_fee");
    expect(hostText("Escolhido")).toBe("t-12");
    expect(
      screen.getByText("Nenhuma faixa de taxa para esta distância. Informe a taxa abaixo."),
    ).toBeInTheDocument();
  });

  it("looks the street up by the CEP's digits and checks with the CEP as typed", async () => {
    const { network, answer } = heldNetwork();
    render(<AddressCheckHarness />);
    fireEvent.change(numberField(), { target: { value: "80" } });
    const lookUp = screen.getByRole("button", { name: "Buscar pelo CEP" });
    fireEvent.change(postalCodeField(), { target: { value: "12020-27" } });
    expect(lookUp).toBeDisabled();
    fireEvent.keyDown(postalCodeField(), { key: "Enter" });
    expect(screen.getByText("O CEP deve ter 8 dígitos.")).toBeInTheDocument();
    expect(requestsTo(network.requests, CEP_LOOKUP)).toHaveLength(0);

    fireEvent.change(postalCodeField(), { target: { value: "12020-270" } });
    expect(screen.queryByText("O CEP deve ter 8 dígitos.")).not.toBeInTheDocument();
    fireEvent.click(lookUp);
    expect(lookUp).toHaveTextContent("…");
    expect(lookUp).toBeDisabled();
    await answer(0, jsonResponse(502, { message: "Consulta de CEP fora do ar." }));
    expect(screen.getByText("Consulta de CEP fora do ar.")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "Tentar novamente" }));
    await answer(
      1,
      okJson({ found: true, streetName: "Rua Coronel Marcondes", neighborhood: "Centro" }),
    );

    expect(requestsTo(network.requests, CEP_LOOKUP).map((request) => request.body)).toEqual([
      { postalCode: "12020270" },
      { postalCode: "12020270" },
    ]);
    expect(streetField()).toHaveValue("Rua Coronel Marcondes");
    expect(screen.getByRole("textbox", { name: "Bairro" })).toHaveValue("Centro");
    expect(requestsTo(network.requests, PREVIEW).map((request) => request.body)).toEqual([
      { streetName: "Rua Coronel Marcondes", streetNumber: "80", postalCode: "12020-270" },
    ]);
  });

  it("says the same for an unknown CEP and a CEP without a street, and an edit clears it", async () => {
    const { answer } = heldNetwork();
    render(<AddressCheckHarness />);
    fireEvent.change(postalCodeField(), { target: { value: "12000000" } });
    fireEvent.keyDown(postalCodeField(), { key: "Enter" });
    await answer(0, okJson({ found: false }));
    const notFound = "CEP não encontrado ou sem rua definida (CEP geral).";
    expect(screen.getByText(notFound)).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "Tentar novamente" })).not.toBeInTheDocument();
    fireEvent.change(postalCodeField(), { target: { value: "1200000" } });
    expect(screen.queryByText(notFound)).not.toBeInTheDocument();
    expect(streetField()).toHaveValue("");
  });

  it("replaces the whole address as if typed and checks it at once", async () => {
    const { network, answer } = heldNetwork();
    render(
      <AddressCheckHarness
        replacement={{
          street: "Rua B",
          number: "5",
          neighborhood: "Centro",
          postalCode: "12020-270",
        }}
      />,
    );
    typeAddress("Rua A", "10");
    leaveNumber();
    await answer(0, okJson({ options: [place], defaultOption: 0 }));
    expect(hostText("Taxa")).toBe("7,50");
    fireEvent.click(screen.getByRole("button", { name: "Endereço anterior" }));
    expect(streetField()).toHaveValue("Rua B");
    expect(screen.getByRole("textbox", { name: "Bairro" })).toHaveValue("Centro");
    expect(hostText("Taxa")).toBe("");
    expect(hostText("Estado")).toBe("checking");
    expect(requestsTo(network.requests, PREVIEW).at(-1)?.body).toEqual({
      streetName: "Rua B",
      streetNumber: "5",
      postalCode: "12020-270",
    });
    expect(requestsTo(network.requests, PREVIEW)).toHaveLength(2);
  });
});
