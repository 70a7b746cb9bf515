import { describe, expect, it } from "vitest";
import { classifyGroup, groupConfirmOptions } from "./groupConfirm";
import { placedOrder } from "./testing/placedOrder";

const anchor = placedOrder("a", 0, {
  displayId: "10",
  streetName: "R. Augusta",
  streetNumber: "0120",
  complement: "ap 3",
});

describe("classifyGroup", () => {
  it.each([
    { name: "15 m apart", others: [placedOrder("b", 15)], kind: "near" },
    {
      name: "60 m apart at the same address written otherwise",
      others: [placedOrder("b", 60, { streetName: "Rua Augusta", streetNumber: "120 - casa 2" })],
      kind: "sameAddress",
    },
    {
      name: "one near and one same address",
      others: [
        placedOrder("b", 5),
        placedOrder("c", 60, { streetName: "Rua Augusta", streetNumber: "120" }),
      ],
      kind: "sameAddress",
    },
    {
      name: "60 m apart at numbers 120 and 122",
      others: [placedOrder("b", 60, { streetName: "Rua Augusta", streetNumber: "122" })],
      kind: "far",
    },
    {
      name: "130 m apart with the same street and number",
      others: [placedOrder("b", 130, { streetName: "R. Augusta", streetNumber: "120" })],
      kind: "far",
    },
  ])("$name: $kind", ({ others, kind }) => {
    const pending = [anchor, ...others];
    expect(
      classifyGroup(
        anchor,
        pending.map((order) => order.id),
        pending,
      ),
    ).toBe(kind);
  });
});

describe("groupConfirmOptions", () => {
  it("asks nothing for a near group", () => {
    const pending = [anchor, placedOrder("b", 15)];
    expect(groupConfirmOptions("near", anchor, ["a", "b"], pending)).toBeNull();
  });

  it("lists the anchor and every other still groupable order for a same-address group", () => {
    const pending = [
      anchor,
      placedOrder("b", 60, {
        displayId: null,
        streetName: "Rua Augusta",
        streetNumber: "120 - casa 2",
        complement: null,
      }),
      placedOrder("c", 1234, { displayId: "12", groupId: "g" }),
    ];
    expect(groupConfirmOptions("sameAddress", anchor, ["a", "b", "c"], pending)).toEqual({
      title: "Agrupar pedidos do mesmo endereço?",
      lines: [
        "#10 · R. Augusta, 0120, ap 3",
        "Pedido sem número · Rua Augusta, 120 - casa 2 · a 60 m de #10",
      ],
      message: "Verifique rua, número e complemento. O grupo vira uma entrega só.",
      confirmLabel: "Agrupar",
      cancelLabel: "Voltar",
      risk: "exceptional",
    });
  });

  it("lists the other orders without complement and no anchor line for a far group", () => {
    const pending = [
      anchor,
      placedOrder("b", 1234, {
        displayId: "12",
        streetName: "Rua B",
        streetNumber: "9",
        complement: "casa",
      }),
    ];
    expect(groupConfirmOptions("far", anchor, ["a", "b"], pending)).toEqual({
      title: "Agrupar pedidos de endereços diferentes?",
      lines: ["#12 · Rua B, 9 · a 1,2 km de #10"],
      message: "Distância em linha reta, só para informar. O grupo vira uma entrega só.",
      confirmLabel: "Agrupar",
      cancelLabel: "Voltar",
      risk: "exceptional",
    });
  });
});
