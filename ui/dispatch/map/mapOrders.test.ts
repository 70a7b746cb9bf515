import { describe, expect, it } from "vitest";
import { makeOrder } from "../records/orderFixture";
import { mapOrders } from "./mapOrders";

describe("mapOrders", () => {
  const pending = [
    makeOrder({
      id: "a",
      displayId: "1201",
      streetName: "Rua Quatro de Março",
      streetNumber: "10",
      neighborhood: "Centro",
      latitude: -23.02,
      longitude: -45.55,
      coordinateSource: "GEOCODED",
    }),
    makeOrder({ id: "b", latitude: -23.03, longitude: -45.56, coordinateSource: "IFOOD" }),
    makeOrder({ id: "c", status: "CANCELLED", latitude: -23.04, longitude: -45.57 }),
    makeOrder({ id: "d", latitude: null, longitude: null, coordinateSource: null }),
  ];

  it("leaves cancelled orders out and keeps the others in list order, located or not", () => {
    expect(mapOrders(pending, []).map((order) => order.id)).toEqual(["a", "b", "d"]);
  });

  it("carries what the pins need, the position marked approximate only when geocoded", () => {
    expect(mapOrders(pending, ["a"])[0]).toEqual({
      id: "a",
      displayId: "1201",
      streetName: "Rua Quatro de Março",
      streetNumber: "10",
      latitude: -23.02,
      longitude: -45.55,
      approximate: true,
      selected: true,
      neighborhood: "Centro",
    });
    expect(mapOrders(pending, []).map((order) => order.approximate)).toEqual([true, false, false]);
  });

  it.each([
    { selection: [] as string[], selected: [] as string[] },
    { selection: ["b"], selected: ["b"] },
    { selection: ["a", "d", "gone"], selected: ["a", "d"] },
    // A cancelled order still in the selection shows no pin at all.
    { selection: ["c"], selected: [] },
  ])("marks $selection as selected", ({ selection, selected }) => {
    const shown = mapOrders(pending, new Set(selection));
    expect(shown.filter((order) => order.selected).map((order) => order.id)).toEqual(selected);
  });
});
