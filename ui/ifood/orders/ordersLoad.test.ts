import { describe, expect, it } from "vitest";
import { ApiError } from "../../service/ApiError";
import {
  createIfoodOrdersLoader,
  disputedOrderIdsOf,
  ORDERS_LOAD_FAILED_TEXT,
  type IfoodOrdersState,
} from "./ordersLoad";
import { rawHeldOrder, rawIfoodOrder } from "./testing/ifoodFixtures";

// An Error entry stands for a failed request.
type Answer = unknown;

/** A service answering each path from the table; an Error entry is a failed request. */
function service(answers: Record<string, Answer>) {
  const asked: string[] = [];
  const get = (path: string) => {
    asked.push(path);
    const answer = answers[path];
    return answer instanceof Error ? Promise.reject(answer) : Promise.resolve(answer ?? []);
  };
  return { asked, get };
}

function loaderOver(answers: Record<string, Answer>) {
  const network = service(answers);
  const states: IfoodOrdersState[] = [];
  const loader = createIfoodOrdersLoader(network.get, (state) => states.push(state));
  return { network, states, loader, last: () => states[states.length - 1] };
}

const PATHS = {
  orders: "/order/shift/s1?includeHeld=true",
  routes: "/route/shift/s1",
  disputes: "/order/disputes/open",
  held: "/order/held",
};

describe("disputedOrderIdsOf", () => {
  it("keeps the order ids of the negotiations, skipping those without one", () => {
    const ids = disputedOrderIdsOf([
      { id: "d1", orderId: "o1" },
      { id: "d2", orderId: null },
      { id: "d3", orderId: 7 },
      "junk",
    ]);
    expect([...ids]).toEqual(["o1", "7"]);
  });
});

describe("createIfoodOrdersLoader", () => {
  it("reads the four lists at once and leaves out held orders the shift already holds", async () => {
    const { network, loader, last } = loaderOver({
      [PATHS.orders]: [rawIfoodOrder("o1"), { ...rawIfoodOrder("m1"), source: "MANUAL" }],
      [PATHS.disputes]: [{ id: "d1", orderId: "o1" }],
      [PATHS.held]: [rawHeldOrder("h1", { ifoodOrderId: "ifood-o1" }), rawHeldOrder("h2")],
    });
    loader.setShift("s1");
    await loader.reload();
    expect(new Set(network.asked)).toEqual(new Set(Object.values(PATHS)));
    const state = last();
    expect(state?.lists.orders.map((order) => [order.id, order.openDispute])).toEqual([
      ["o1", true],
    ]);
    expect(state?.lists.held.map((order) => order.id)).toEqual(["h2"]);
    expect(state?.loading).toBe(false);
  });

  it("keeps the last negotiations when only their read fails", async () => {
    const answers: Record<string, Answer> = {
      [PATHS.orders]: [rawIfoodOrder("o1")],
      [PATHS.disputes]: [{ id: "d1", orderId: "o1" }],
    };
    const { loader, last } = loaderOver(answers);
    loader.setShift("s1");
    await loader.reload();
    answers[PATHS.disputes] = new ApiError("Falhou.", 500);
    await loader.reload();
    expect(last()?.error).toBe("");
    expect(last()?.lists.orders[0]?.openDispute).toBe(true);
    answers[PATHS.disputes] = [];
    await loader.reload();
    expect(last()?.lists.orders[0]?.openDispute).toBe(false);
  });

  it.each([
    ["orders", PATHS.orders],
    ["routes", PATHS.routes],
    ["held orders", PATHS.held],
  ])(
    "fails as a whole when the %s cannot be read, keeping the lists shown",
    async (_name, path) => {
      const answers: Record<string, Answer> = { [PATHS.orders]: [rawIfoodOrder("o1")] };
      const { loader, last } = loaderOver(answers);
      loader.setShift("s1");
      await loader.reload();
      answers[path] = new ApiError("O serviço está fora do ar.", 503);
      await loader.reload();
      expect(last()).toMatchObject({ loading: false, error: "O serviço está fora do ar." });
      expect(last()?.lists.orders.map((order) => order.id)).toEqual(["o1"]);
    },
  );

  it("says the page's own sentence for a failure that is not the service's", async () => {
    const { loader, last } = loaderOver({ [PATHS.orders]: { not: "a list" } });
    loader.setShift("s1");
    await loader.reload();
    expect(last()?.error).toMatch(/pedidos/);
    const odd = loaderOver({ [PATHS.routes]: new TypeError("x is undefined") });
    odd.loader.setShift("s1");
    await odd.loader.reload();
    expect(odd.last()?.error).toBe(ORDERS_LOAD_FAILED_TEXT);
  });

  it("applies only the newest of two overlapping loads", async () => {
    let release: (value: unknown) => void = () => undefined;
    const slow = new Promise((resolve) => {
      release = resolve;
    });
    let first = true;
    const states: IfoodOrdersState[] = [];
    const loader = createIfoodOrdersLoader(
      (path) => {
        if (path === PATHS.orders && first) {
          first = false;
          return slow;
        }
        return Promise.resolve(path === PATHS.orders ? [rawIfoodOrder("o2")] : []);
      },
      (state) => states.push(state),
    );
    loader.setShift("s1");
    await loader.reload();
    release([rawIfoodOrder("o1")]);
    await slow;
    await Promise.resolve();
    expect(states[states.length - 1]?.lists.orders.map((order) => order.id)).toEqual(["o2"]);
  });

  it("reads nothing without a shift", async () => {
    const { network, loader } = loaderOver({});
    loader.setShift(null);
    await loader.reload();
    expect(network.asked).toEqual([]);
  });
});
