import { fireEvent, screen, waitFor } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { deferred, jsonResponse } from "../../../test/http";
import { renderCard, serviceWith, writesOf } from "../testing/cardHarness";
import { CourierContactCard } from "./CourierContactCard";

const field = () => screen.getByRole("textbox", { name: "Contato para os motoboys" });
const button = (name: string) => screen.getByRole("button", { name });

/** Puts text in the field with the caret where given (the end by default), as the browser does. */
function input(text: string, caret = text.length) {
  fireEvent.change(field(), {
    target: { value: text, selectionStart: caret, selectionEnd: caret },
  });
}

describe("the couriers' contact card", () => {
  it("opens the editor at once when nothing is saved, and saves the digits", async () => {
    const network = serviceWith({
      "PATCH /store/me": () => jsonResponse(200, { motoboyContact: "12999999999" }),
    });
    renderCard(<CourierContactCard contact={null} locked={false} />);
    expect(field()).toBeRequired();
    expect(field()).toHaveAttribute("placeholder", "(12) 99999-9999");
    expect(screen.queryByRole("button", { name: "Cancelar" })).not.toBeInTheDocument();
    expect(button("Salvar")).toBeDisabled();

    input("+55 12 99999-9999");
    expect(field()).toHaveValue("(12) 99999-9999");
    fireEvent.click(button("Salvar"));

    expect(await screen.findByText("Contato salvo.")).toBeVisible();
    expect(screen.getByText("(12) 99999-9999")).toBeVisible();
    expect(writesOf(network)).toEqual([["PATCH", "/store/me", { motoboyContact: "12999999999" }]]);
  });

  it("places the caret after the digit it stood behind", () => {
    serviceWith({});
    renderCard(<CourierContactCard contact={null} locked={false} />);
    input("12345678901");
    expect(field()).toHaveValue("(12) 34567-8901");
    // Backspace on the "-": the digit before it goes.
    fireEvent.keyDown(field(), { key: "Backspace" });
    input("(12) 345678901", 10);
    expect(field()).toHaveValue("(12) 3456-8901");
    expect((field() as HTMLInputElement).selectionStart).toBe(9);
    // Delete on the "-": the digit after it goes.
    fireEvent.keyDown(field(), { key: "Delete" });
    input("(12) 34568901", 9);
    expect(field()).toHaveValue("(12) 3456-901");
    expect((field() as HTMLInputElement).selectionStart).toBe(9);
  });

  it("saves with Enter only when the number is complete", async () => {
    const network = serviceWith({ "PATCH /store/me": () => jsonResponse(200, {}) });
    renderCard(<CourierContactCard contact={null} locked={false} />);
    input("123456789");
    fireEvent.keyDown(field(), { key: "Enter" });
    expect(writesOf(network)).toEqual([]);
    input("1234567890");
    fireEvent.keyDown(field(), { key: "Enter" });
    // The service answered no contact: what was sent stays as the saved one.
    expect(await screen.findByText("(12) 3456-7890")).toBeVisible();
    expect(writesOf(network)).toEqual([["PATCH", "/store/me", { motoboyContact: "1234567890" }]]);
  });

  it("changes a saved contact, and Cancelar restores it", () => {
    serviceWith({});
    renderCard(<CourierContactCard contact="12999999999" locked={false} />);
    expect(screen.getByText("(12) 99999-9999")).toBeVisible();
    fireEvent.click(button("Alterar"));
    expect(field()).toHaveValue("(12) 99999-9999");
    input("(12) 9999");
    fireEvent.click(button("Cancelar"));
    expect(screen.getByText("(12) 99999-9999")).toBeVisible();
    fireEvent.click(button("Alterar"));
    expect(field()).toHaveValue("(12) 99999-9999");
  });

  it("keeps the typed number and shows the failure under the field", async () => {
    const answer = deferred<Response>();
    serviceWith({ "PATCH /store/me": () => answer.promise });
    renderCard(<CourierContactCard contact={null} locked={false} />);
    input("12988887777");
    fireEvent.click(button("Salvar"));
    await waitFor(() => {
      expect(button("Salvando…")).toBeDisabled();
    });
    answer.resolve(jsonResponse(500, {}));
    expect(await screen.findByRole("alert")).toHaveTextContent(
      "Não foi possível salvar o contato.",
    );
    expect(field()).toHaveValue("(12) 98888-7777");
    expect(field()).toHaveAttribute("aria-invalid", "true");
    input("(12) 98888-777");
    expect(screen.queryByRole("alert")).not.toBeInTheDocument();
  });

  it("shows a cashier the contact without a way to change it", () => {
    renderCard(<CourierContactCard contact={null} locked />);
    expect(screen.getByText("Nenhum contato informado.")).toBeVisible();
    expect(
      screen.getByText("Somente o proprietário altera o contato para os motoboys."),
    ).toBeVisible();
    expect(screen.queryByRole("textbox")).not.toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "Alterar" })).not.toBeInTheDocument();
  });
});
