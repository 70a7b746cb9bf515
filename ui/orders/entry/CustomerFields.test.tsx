import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { useReducer } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { signIn } from "../../dispatch/routes/testing/signIn";
import { deferred, jsonResponse, stubFetch, type SeenRequest } from "../../test/http";
import type { AddressCheckHandle, AddressFields } from "../address/addressTypes";
import { CustomerFields } from "./CustomerFields";
import { entryFormReducer, type OrderEntryForm } from "./entryForm";
import { entryForm } from "./entryFixture";
import { LOOKUP_PAUSE_MS } from "./useKnownCustomer";

beforeEach(signIn);

afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const FOUND = {
  found: true,
  customerName: "Maria Souza",
  address: {
    streetName: "Rua Dr. Pedro Costa",
    streetNumber: "120",
    neighborhood: "Centro",
    complement: "Apto 32",
  },
};

const OFFER = "Cliente conhecido: Maria Souza — Rua Dr. Pedro Costa, 120, Centro";

type AddressBlock = Pick<AddressCheckHandle, "fields" | "replaceAddress">;

/** The address block as the customer fields see it: its texts and replaceAddress. */
function addressBlock(fields: Partial<AddressFields> = {}) {
  const replaceAddress = vi.fn();
  const check: AddressBlock = {
    fields: { street: "", number: "", neighborhood: "", postalCode: "", ...fields },
    replaceAddress,
  };
  return { check, replaceAddress };
}

function Harness(props: { start: OrderEntryForm; check: AddressBlock }) {
  const [form, dispatch] = useReducer(entryFormReducer, props.start);
  return (
    <>
      <CustomerFields form={form} dispatch={dispatch} check={props.check} />
      <p data-testid="texts">{`${form.customerName}|${form.complement}|${form.reference}`}</p>
    </>
  );
}

function renderFields(start: Partial<OrderEntryForm> = {}, fields: Partial<AddressFields> = {}) {
  const block = addressBlock(fields);
  render(<Harness start={entryForm(start)} check={block.check} />);
  return block;
}

const phone = () => screen.getByLabelText("Telefone");
const lookups = (requests: SeenRequest[]) =>
  requests.filter((r) => r.path === "/order/customer-lookup").map((r) => r.body);

function typePhoneAndLeave(text: string) {
  fireEvent.change(phone(), { target: { value: text } });
  fireEvent.blur(phone());
}

describe("returning customer offer", () => {
  it("asks when the telephone is left and fills the blank fields and the address", async () => {
    const network = stubFetch(() => jsonResponse(200, FOUND));
    const { replaceAddress } = renderFields({ reference: "Portão azul" });
    typePhoneAndLeave(" (12) 99999-0000 ");
    expect(await screen.findByRole("status")).toHaveTextContent(OFFER);

    fireEvent.click(screen.getByRole("button", { name: "Usar dados" }));
    expect(screen.getByTestId("texts")).toHaveTextContent("Maria Souza|Apto 32|Portão azul");
    expect(replaceAddress).toHaveBeenCalledWith({
      street: "Rua Dr. Pedro Costa",
      number: "120",
      neighborhood: "Centro",
      postalCode: "",
    });
    expect(screen.queryByRole("status")).toBeNull();
    expect(lookups(network.requests)).toEqual([{ customerPhone: "(12) 99999-0000" }]);
  });

  it("asks after a pause in typing, once per number", async () => {
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    const network = stubFetch(() => jsonResponse(200, FOUND));
    renderFields();
    fireEvent.change(phone(), { target: { value: "12 9999" } });
    fireEvent.change(phone(), { target: { value: "12 99999-0000" } });
    await act(async () => {
      await vi.advanceTimersByTimeAsync(LOOKUP_PAUSE_MS - 1);
    });
    expect(lookups(network.requests)).toEqual([]);
    await act(async () => {
      await vi.advanceTimersByTimeAsync(1);
    });
    expect(screen.getByRole("status")).toHaveTextContent(OFFER);
    fireEvent.blur(phone());
    expect(lookups(network.requests)).toEqual([{ customerPhone: "12 99999-0000" }]);
  });

  it("does not ask for fewer than 8 digits", async () => {
    const network = stubFetch(() => jsonResponse(200, FOUND));
    renderFields();
    typePhoneAndLeave("9999-000");
    await act(async () => {
      await Promise.resolve();
    });
    expect(lookups(network.requests)).toEqual([]);
  });

  it("drops an answer for a number no longer in the field", async () => {
    const answer = deferred<Response>();
    stubFetch(() => answer.promise);
    renderFields();
    typePhoneAndLeave("12 99999-0000");
    fireEvent.change(phone(), { target: { value: "12 99999-000" } });
    await act(async () => {
      answer.resolve(jsonResponse(200, FOUND));
      await answer.promise;
    });
    expect(screen.queryByRole("status")).toBeNull();
  });

  it.each([
    ["not found", () => jsonResponse(200, { found: false })],
    ["a failure", () => jsonResponse(500, { message: "Erro interno" })],
  ])("shows nothing for %s", async (_case, reply) => {
    const network = stubFetch(reply);
    renderFields();
    typePhoneAndLeave("12 99999-0000");
    await waitFor(() => {
      expect(lookups(network.requests)).toHaveLength(1);
    });
    await act(async () => {
      await Promise.resolve();
    });
    expect(screen.queryByRole("status")).toBeNull();
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it("offers nothing when the operator already typed all it knows", async () => {
    const network = stubFetch(() =>
      jsonResponse(200, { ...FOUND, address: { ...FOUND.address, complement: undefined } }),
    );
    renderFields({ customerName: "Maria" }, { street: "Av. Independência", number: "1250" });
    typePhoneAndLeave("12 99999-0000");
    await waitFor(() => {
      expect(lookups(network.requests)).toHaveLength(1);
    });
    await act(async () => {
      await Promise.resolve();
    });
    expect(screen.queryByRole("status")).toBeNull();
  });

  it("fills only the blanks and keeps the typed address", async () => {
    stubFetch(() => jsonResponse(200, FOUND));
    const { replaceAddress } = renderFields(
      { customerName: "Dona Maria" },
      { street: "Av. Independência", number: "" },
    );
    typePhoneAndLeave("12 99999-0000");
    fireEvent.click(await screen.findByRole("button", { name: "Usar dados" }));
    expect(screen.getByTestId("texts")).toHaveTextContent("Dona Maria|Apto 32|");
    expect(replaceAddress).not.toHaveBeenCalled();
  });
});
