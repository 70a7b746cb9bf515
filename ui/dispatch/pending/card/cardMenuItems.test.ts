import { describe, expect, it } from "vitest";
import type { ReturnedFrom } from "../../records/types";
import { makeOrder } from "../testing/orderFixture";
import { cardMenuItems } from "./cardMenuItems";

const back = (problemId: string | null, hasPhoto: boolean): ReturnedFrom => ({
  reason: "CUSTOMER_NOT_FOUND",
  motoboyName: "Rafa",
  problemId,
  hasPhoto,
});

describe("cardMenuItems", () => {
  it.each([
    { name: "a manual order", order: makeOrder({ id: "o" }), items: ["pickedUp", "cancel"] },
    { name: "an iFood order", order: makeOrder({ id: "o", source: "IFOOD" }), items: ["pickedUp"] },
    {
      name: "a manual order back from a problem with a photo",
      order: makeOrder({ id: "o", returnedFrom: back("p1", true) }),
      items: ["pickedUp", "problemPhoto", "cancel"],
    },
    {
      name: "a problem without photo",
      order: makeOrder({ id: "o", source: "IFOOD", returnedFrom: back("p2", false) }),
      items: ["pickedUp"],
    },
    {
      name: "a single placed order may start a group",
      order: makeOrder({
        id: "o",
        returnedFrom: back("p1", true),
        latitude: -23.5,
        longitude: -46.6,
      }),
      items: ["pickedUp", "group", "problemPhoto", "cancel"],
    },
    {
      name: "a grouped order may not",
      order: makeOrder({
        id: "o",
        source: "IFOOD",
        groupId: "g",
        latitude: -23.5,
        longitude: -46.6,
      }),
      items: ["pickedUp"],
    },
    {
      name: "a problem photo found deleted",
      order: makeOrder({ id: "o", source: "IFOOD", returnedFrom: back("gone", true) }),
      items: ["pickedUp"],
    },
  ])("$name", ({ order, items }) => {
    expect(cardMenuItems(order, new Set(["gone"]))).toEqual(items);
  });
});
