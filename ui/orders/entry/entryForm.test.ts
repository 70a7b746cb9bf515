import { describe, expect, it } from "vitest";
import { entryFormReducer } from "./entryForm";
import { entryForm } from "./entryFixture";

describe("entryFormReducer", () => {
  it("keeps the total and change-for texts when the payment changes", () => {
    const typed = entryForm({ totalText: "42,00", changeForText: "50,00" });
    const paid = entryFormReducer(typed, { type: "choosePayment", choice: "PAID" });
    const back = entryFormReducer(paid, { type: "choosePayment", choice: "CASH" });
    expect(back).toEqual(typed);
  });

  it("clears the error line when a submit starts and brings it back on failure", () => {
    const failed = entryForm({ errorLine: "Informe a rua e o número." });
    const sending = entryFormReducer(failed, { type: "submitStarted" });
    expect(sending).toMatchObject({ submitting: true, errorLine: "" });
    expect(
      entryFormReducer(sending, { type: "submitFailed", errorLine: "Loja fechada." }),
    ).toMatchObject({ submitting: false, errorLine: "Loja fechada." });
  });

  it("fills a returning customer's texts only where the field is blank", () => {
    const form = entryForm({ customerName: "Mari", complement: "  ", reference: "" });
    const filled = entryFormReducer(form, {
      type: "fillBlanks",
      texts: { customerName: "Maria Souza", complement: "Apto 32", reference: "" },
    });
    expect(filled).toMatchObject({ customerName: "Mari", complement: "Apto 32", reference: "" });
  });

  it("returns the same form for an edit that changes nothing", () => {
    const form = entryForm({ customerPhone: "12 99999-0000" });
    expect(
      entryFormReducer(form, { type: "edit", field: "customerPhone", text: "12 99999-0000" }),
    ).toBe(form);
  });
});
