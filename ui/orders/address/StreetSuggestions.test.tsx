import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { signIn } from "../../dispatch/routes/testing/signIn";
import { deferred, silentNetwork, stubFetch, type Deferred } from "../../test/http";
import {
  AddressCheckHarness,
  numberField,
  okJson,
  requestsTo,
  streetField,
} from "./addressCheckHarness";

const SUGGEST = "/order/street-suggest";
const PREVIEW = "/order/address-preview";

beforeEach(() => {
  signIn();
  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
});

afterEach(() => {
  vi.useRealTimers();
});

async function wait(ms: number) {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });
}

function type(text: string) {
  fireEvent.change(streetField(), { target: { value: text } });
}

const names = (...list: string[]) => ({
  suggestions: list.map((name) => ({ name, city: "Taubaté" })),
});

/** Suggestion requests wait until the test answers them; address checks too. */
function heldNetwork() {
  const held: Deferred<Response>[] = [];
  const network = stubFetch(() => {
    const answer = deferred<Response>();
    held.push(answer);
    return answer.promise;
  });
  async function answer(index: number, body: unknown) {
    await act(async () => {
      held[index]?.resolve(okJson(body));
      await Promise.resolve();
    });
  }
  return { network, answer };
}

const entries = () =>
  within(screen.getByRole("listbox", { name: "Sugestões de rua", hidden: true }))
    .queryAllByRole("option", { hidden: true })
    .map((entry) => entry.textContent);

const listShown = () => streetField().getAttribute("aria-expanded") === "true";

async function showList(list: string[]) {
  const { network, answer } = heldNetwork();
  render(<AddressCheckHarness />);
  type("Rua");
  await wait(250);
  await answer(0, names(...list));
  expect(listShown()).toBe(true);
  return { network, answer };
}

describe("StreetSuggestions", () => {
  it("asks 250 ms after the last change, from three characters on, and never lets an older answer win", async () => {
    const { network, answer } = heldNetwork();
    render(<AddressCheckHarness />);
    type("Av");
    await wait(1_000);
    expect(network.requests).toHaveLength(0);

    type("Av.");
    await wait(249);
    type("Av. P");
    await wait(249);
    expect(network.requests).toHaveLength(0);
    await wait(1);
    expect(requestsTo(network.requests, SUGGEST).map((request) => request.body)).toEqual([
      { streetName: "Av. P" },
    ]);

    type("Av. Pa");
    await wait(250);
    type("Av. Pau ");
    await wait(250);
    expect(requestsTo(network.requests, SUGGEST).map((request) => request.body)).toEqual([
      { streetName: "Av. P" },
      { streetName: "Av. Pa" },
      { streetName: "Av. Pau" },
    ]);

    await answer(0, names("Av. Presidente Vargas"));
    expect(listShown()).toBe(false);
    await answer(
      2,
      names(
        "Av. Paulo VI",
        "Av. Paulista",
        "Av. Pau Brasil",
        "Av. Pauliceia",
        "Av. Paulo Freire",
        "Av. Pauleira",
      ),
    );
    expect(entries()).toEqual([
      "Av. Paulo VI — Taubaté",
      "Av. Paulista — Taubaté",
      "Av. Pau Brasil — Taubaté",
      "Av. Pauliceia — Taubaté",
      "Av. Paulo Freire — Taubaté",
    ]);
    await answer(1, names("Av. Palmeiras"));
    expect(entries()).toHaveLength(5);
    expect(entries()[0]).toBe("Av. Paulo VI — Taubaté");
    expect(screen.getByText("Ruas: © colaboradores do OpenStreetMap")).toBeVisible();

    type("Av");
    expect(listShown()).toBe(false);
    expect(entries()).toEqual([]);
  });

  it("gives up on an answer after 5 seconds and shows nothing", async () => {
    const network = stubFetch(silentNetwork);
    render(<AddressCheckHarness />);
    type("Rua Um");
    await wait(250);
    const [ask] = requestsTo(network.requests, SUGGEST);
    await wait(4_999);
    expect(ask?.signal?.aborted).toBe(false);
    await wait(1);
    expect(ask?.signal?.aborted).toBe(true);
    expect(listShown()).toBe(false);
    expect(screen.queryByRole("alert")).not.toBeInTheDocument();
  });

  it("moves through the entries with the arrows, closes on Escape until the next edit, and picks with Enter", async () => {
    const { network } = await showList(["Rua A", "Rua B", "Rua C"]);
    const street = streetField();
    expect(street).toHaveAttribute("aria-controls", "street-suggestions");
    expect(street).not.toHaveAttribute("aria-activedescendant");

    for (const [key, active] of [
      ["ArrowDown", 0],
      ["ArrowDown", 1],
      ["ArrowDown", 2],
      ["ArrowDown", 2],
      ["ArrowUp", 1],
    ] as const) {
      fireEvent.keyDown(street, { key });
      expect(street).toHaveAttribute("aria-activedescendant", `street-suggestions-${active}`);
    }
    expect(screen.getByRole("option", { name: "Rua B — Taubaté" })).toHaveAttribute(
      "aria-selected",
      "true",
    );

    const escape = fireEvent.keyDown(street, { key: "Escape" });
    expect(escape).toBe(false);
    expect(listShown()).toBe(false);
    expect(street).not.toHaveAttribute("aria-activedescendant");
    fireEvent.keyDown(street, { key: "ArrowDown" });
    expect(street).not.toHaveAttribute("aria-activedescendant");

    type("Rua ");
    expect(listShown()).toBe(true);
    fireEvent.keyDown(street, { key: "ArrowDown" });
    fireEvent.keyDown(street, { key: "Enter" });
    expect(street).toHaveValue("Rua A");
    expect(listShown()).toBe(false);
    // The number is still blank: the operator is taken there, and nothing is checked yet.
    expect(numberField()).toHaveFocus();
    expect(requestsTo(network.requests, PREVIEW)).toHaveLength(0);

    // The picked name asks no suggestions of its own.
    await wait(1_000);
    expect(requestsTo(network.requests, SUGGEST)).toHaveLength(1);
  });

  it("checks at once when an entry is pressed with the number typed, keeping the focus in the street", async () => {
    const { network } = await showList(["Rua A", "Rua B"]);
    fireEvent.change(numberField(), { target: { value: "10" } });
    act(() => {
      streetField().focus();
    });
    const entry = screen.getByRole("option", { name: "Rua B — Taubaté" });
    const press = fireEvent.mouseDown(entry);
    expect(press).toBe(false);
    fireEvent.click(entry);
    expect(streetField()).toHaveValue("Rua B");
    expect(streetField()).toHaveFocus();
    expect(requestsTo(network.requests, PREVIEW).map((request) => request.body)).toEqual([
      { streetName: "Rua B", streetNumber: "10" },
    ]);
  });

  it("leaves Enter to the street field when no entry is active: a check even of the same address", async () => {
    const { network } = await showList(["Rua A"]);
    fireEvent.change(numberField(), { target: { value: "10" } });
    act(() => {
      streetField().focus();
    });
    fireEvent.keyDown(streetField(), { key: "Enter" });
    expect(requestsTo(network.requests, PREVIEW).map((request) => request.body)).toEqual([
      { streetName: "Rua", streetNumber: "10" },
    ]);
    expect(listShown()).toBe(true);
  });
});
