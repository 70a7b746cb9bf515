import { describe, expect, it } from "vitest";
import { makeProblem } from "./problemFixture";
import { problemPhotoOf, withGonePhotosCleared } from "./problemPhoto";

describe("withGonePhotosCleared", () => {
  const withPhoto = makeProblem({ id: "p1", hasPhoto: true });
  const other = makeProblem({ id: "p2", hasPhoto: true });
  const without = makeProblem({ id: "p3" });

  it("treats a photo found deleted as no photo and keeps the rest", () => {
    const shown = withGonePhotosCleared([withPhoto, other, without], new Set(["p1", "p3"]));
    expect(shown.map((problem) => [problem.id, problem.hasPhoto])).toEqual([
      ["p1", false],
      ["p2", true],
      ["p3", false],
    ]);
    expect(shown[1]).toBe(other);
    expect(withPhoto.hasPhoto).toBe(true);
  });

  it.each([
    { case: "nothing gone", gone: [] },
    { case: "only problems without a photo gone", gone: ["p3"] },
    { case: "a problem no longer open gone", gone: ["closed"] },
  ])("returns the same list with $case", ({ gone }) => {
    const problems = [withPhoto, other, without];
    expect(withGonePhotosCleared(problems, new Set(gone))).toBe(problems);
  });
});

describe("problemPhotoOf", () => {
  it.each([
    { orders: [{ id: "o", displayId: "A-12/3" }], fileName: "problema-A123.jpg" },
    {
      orders: [
        { id: "o1", displayId: "101" },
        { id: "o2", displayId: "102" },
      ],
      fileName: "problema-101.jpg",
    },
    { orders: [{ id: "o", displayId: null }], fileName: "problema-5f3c9a21.jpg" },
    { orders: [], fileName: "problema-5f3c9a21.jpg" },
  ])("saves the photo of $orders as $fileName", ({ orders, fileName }) => {
    const target = problemPhotoOf(makeProblem({ id: "5f3c9a21e0b7", orders }));
    expect(target).toMatchObject({
      id: "5f3c9a21e0b7",
      path: "/order/delivery-problem/5f3c9a21e0b7/photo",
      label: "Foto do problema",
      fileName,
    });
  });
});
