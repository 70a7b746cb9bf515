import { describe, expect, it } from "vitest";
import { pinColour, pinTooltip } from "./pinLook";

const NOTE = "Localização aproximada, obtida pelo endereço.";

describe("pinTooltip", () => {
  it.each([
    {
      displayId: "1201",
      streetName: "Rua Quatro de Março",
      streetNumber: "10",
      text: "#1201 Rua Quatro de Março, 10",
    },
    {
      displayId: null,
      streetName: "Rua Quatro de Março",
      streetNumber: "10",
      text: "Rua Quatro de Março, 10",
    },
    { displayId: "", streetName: "Rua A", streetNumber: "1", text: "Rua A, 1" },
    { displayId: "7", streetName: "  Rua A  ", streetNumber: " 1 ", text: "#7 Rua A, 1" },
    { displayId: "7", streetName: "Rua A", streetNumber: "  ", text: "#7 Rua A" },
    { displayId: "7", streetName: "", streetNumber: "s/n", text: "#7 s/n" },
    { displayId: "7", streetName: " ", streetNumber: "", text: "#7 " },
  ])("$displayId / '$streetName' / '$streetNumber' → '$text'", (order) => {
    expect(pinTooltip({ ...order, approximate: false })).toBe(order.text);
  });

  it("adds the approximate note on a line of its own", () => {
    const order = { displayId: "7", streetName: "Rua A", streetNumber: "1", approximate: true };
    expect(pinTooltip(order)).toBe(`#7 Rua A, 1\n${NOTE}`);
  });
});

describe("pinColour", () => {
  it("is orange for a selected order and blue otherwise", () => {
    expect([pinColour(true), pinColour(false)]).toEqual(["#ff6900", "#2b7fff"]);
  });
});
