import { describe, expect, it } from "vitest";
import { makeOrder } from "../testing/orderFixture";
import { nextSearchSnapshot, searchStatus } from "./searchStatus";

const list = [
  makeOrder({ id: "a" }),
  makeOrder({ id: "b", groupId: "g" }),
  makeOrder({ id: "c", groupId: "g" }),
  makeOrder({ id: "d" }),
  makeOrder({ id: "e", status: "CANCELLED" }),
];
const pick = (...ids: string[]) => list.filter((order) => ids.includes(order.id));

describe("searchStatus", () => {
  it.each([
    {
      name: "nothing hidden that matters",
      visible: pick("a"),
      selected: [],
      snapshot: ["a", "b", "c", "d", "e"],
      status: {
        showing: "Mostrando 1 de 4 entregas",
        hiddenSelected: null,
        newOutside: null,
        warning: false,
      },
    },
    {
      name: "a hidden selected group counts once",
      visible: pick("a"),
      selected: ["a", "b", "c"],
      snapshot: ["a", "b", "c", "d", "e"],
      status: {
        showing: "Mostrando 1 de 4 entregas",
        hiddenSelected: "1 selecionado escondido pela busca.",
        newOutside: null,
        warning: false,
      },
    },
    {
      name: "two hidden selected units",
      visible: pick("e"),
      selected: ["a", "d"],
      snapshot: ["a", "b", "c", "d", "e"],
      status: {
        showing: "Mostrando 1 de 4 entregas",
        hiddenSelected: "2 selecionados escondidos pela busca.",
        newOutside: null,
        warning: false,
      },
    },
    {
      name: "new orders outside the search, cancelled ones left out",
      visible: pick("a"),
      selected: [],
      snapshot: ["a"],
      status: {
        showing: "Mostrando 1 de 4 entregas",
        hiddenSelected: null,
        newOutside: "3 pedidos novos fora da busca.",
        warning: true,
      },
    },
    {
      name: "one new order",
      visible: pick("a", "b", "c"),
      selected: [],
      snapshot: ["a", "b", "c"],
      status: {
        showing: "Mostrando 2 de 4 entregas",
        hiddenSelected: null,
        newOutside: "1 pedido novo fora da busca.",
        warning: true,
      },
    },
  ])("$name", ({ visible, selected, snapshot, status }) => {
    expect(
      searchStatus({
        listOrders: list,
        visible,
        selectedIds: selected,
        snapshot: new Set(snapshot),
      }),
    ).toEqual(status);
  });

  it("says one delivery in the singular", () => {
    const one = [makeOrder({ id: "a" })];
    expect(
      searchStatus({ listOrders: one, visible: one, selectedIds: [], snapshot: new Set(["a"]) })
        .showing,
    ).toBe("Mostrando 1 de 1 entrega");
  });
});

describe("nextSearchSnapshot", () => {
  const ids = () => ["a", "b"];
  const held = new Set(["x"]);

  it.each([
    {
      name: "taken when a search starts on ready data",
      previous: null,
      searching: true,
      ready: true,
      result: ["a", "b"],
    },
    { name: "kept while both hold", previous: held, searching: true, ready: true, result: ["x"] },
    {
      name: "dropped when the search stops",
      previous: held,
      searching: false,
      ready: true,
      result: null,
    },
    {
      name: "dropped while the data reloads",
      previous: held,
      searching: true,
      ready: false,
      result: null,
    },
  ])("$name", ({ previous, searching, ready, result }) => {
    const next = nextSearchSnapshot(previous, searching, ready, ids);
    expect(next === null ? null : [...next]).toEqual(result);
  });
});
