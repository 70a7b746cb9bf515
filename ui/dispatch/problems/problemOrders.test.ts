import { describe, expect, it } from "vitest";
import { makeProblem } from "./problemFixture";
import { problemOrderIds } from "./problemOrders";

describe("problemOrderIds", () => {
  it("collects every order named by any open problem", () => {
    const problems = [
      makeProblem({
        id: "p1",
        orders: [
          { id: "a", displayId: "1" },
          { id: "b", displayId: null },
        ],
      }),
      makeProblem({ id: "p2", orders: [{ id: "c", displayId: "3" }] }),
      makeProblem({ id: "p3", orders: [] }),
    ];
    expect([...problemOrderIds(problems)].sort()).toEqual(["a", "b", "c"]);
    expect(problemOrderIds([]).size).toBe(0);
  });
});
