import { describe, expect, it } from "vitest";
import { photoFileStem, problemPhotoTarget, resolvePhoto } from "./photoRequest";

describe("photoFileStem", () => {
  it.each([
    { number: "A-12/3", id: "0123456789abcdef", stem: "A123" },
    { number: "1234", id: "0123456789abcdef", stem: "1234" },
    { number: "ação 7", id: "0123456789abcdef", stem: "ao7" },
    { number: "#/-", id: "0123456789abcdef", stem: "01234567" },
    { number: null, id: "fedcba9876543210", stem: "fedcba98" },
    { number: "", id: "abc", stem: "abc" },
  ])("names $number ($id) as $stem", ({ number, id, stem }) => {
    expect(photoFileStem(number, id)).toBe(stem);
  });
});

describe("resolvePhoto", () => {
  it("defaults to the order's proof-of-delivery photo", () => {
    expect(resolvePhoto({ id: "order-1", displayNumber: "A-12/3" })).toEqual({
      id: "order-1",
      path: "/order/order-1/delivery-photo",
      label: "Foto de comprovação",
      altText: "Foto de comprovação da entrega",
      fileName: "pedido-A123.jpg",
    });
  });

  it("takes a problem photo's own path, label and file name", () => {
    expect(resolvePhoto(problemPhotoTarget("p1234567890", "77"))).toEqual({
      id: "p1234567890",
      path: "/order/delivery-problem/p1234567890/photo",
      label: "Foto do problema",
      altText: "Foto do problema",
      fileName: "problema-77.jpg",
    });
    expect(problemPhotoTarget("p1234567890", null).fileName).toBe("problema-p1234567.jpg");
  });
});
