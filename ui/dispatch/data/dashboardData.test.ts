import { describe, expect, it } from "vitest";
import { ApiError } from "../../service/ApiError";
import {
  createDashboardDataLoader,
  DATA_LOAD_FAILED_TEXT,
  type DashboardData,
} from "./dashboardData";

const order = (id: string) => ({
  id,
  displayId: id,
  source: "MANUAL",
  status: "PENDING",
  streetName: "Rua A",
  streetNumber: "1",
  neighborhood: "Centro",
  createdAt: "2025-03-01T18:00:00Z",
});

/** A service whose answers the test releases one by one, per load. */
function controlledService() {
  const calls: {
    path: string;
    answer: { resolve: (value: unknown) => void; reject: (error: unknown) => void };
  }[] = [];
  const get = (path: string) =>
    new Promise<unknown>((resolve, reject) => {
      calls.push({ path, answer: { resolve, reject } });
    });
  return { calls, get };
}

/** The four required reads and two problem views of one load, answered at once. */
function answers(orderIds: string[], problems: unknown = { problems: [] }) {
  return (path: string): Promise<unknown> => {
    if (path.startsWith("/order/shift/")) return Promise.resolve(orderIds.map(order));
    if (path.endsWith("delivery-problems")) return Promise.resolve(problems);
    return Promise.resolve([]);
  };
}

const pendingIds = (data: DashboardData) => data.lists.pendingOrders.map((o) => o.id);
const flush = () => new Promise((resolve) => setTimeout(resolve, 0));

describe("dashboard data loader", () => {
  it("reads the six views in parallel, then the pending cancellations and the missing fees in turn", async () => {
    const service = controlledService();
    const loader = createDashboardDataLoader(service.get, () => undefined);
    loader.setShift("s 1");
    expect(service.calls.map((call) => call.path)).toEqual([
      "/order/shift/s%201?includeHeld=true",
      "/route/shift/s%201",
      "/route/shift/s%201/motoboys",
      "/shift/s%201/motoboys",
      "/order/delivery-problems",
      "/shift/s%201/delivery-problems",
    ]);
    for (const call of service.calls)
      call.answer.resolve(call.path.includes("problems") ? { problems: [] } : []);
    await flush();
    expect(service.calls.at(-1)?.path).toBe("/shift/s%201/pending-cancellations");
    service.calls.at(-1)?.answer.resolve([{ id: "c1" }]);
    await flush();
    expect(service.calls.at(-1)?.path).toBe("/shift/s%201/missing-fees");
    expect(loader.current().status).toBe("loading");
    service.calls.at(-1)?.answer.resolve([]);
    await flush();
    expect(loader.current()).toMatchObject({
      status: "ready",
      loading: false,
      pendingCancellations: [{ id: "c1" }],
      missingFees: [],
    });
  });

  it("applies only the newest load: an older, slower answer never overwrites fresher lists", async () => {
    const service = controlledService();
    const loader = createDashboardDataLoader(service.get, () => undefined);
    loader.setShift("s1");
    const older = service.calls.splice(0);
    const newer = loader.reload();
    const fresh = service.calls.splice(0);
    for (const call of fresh) {
      call.answer.resolve(
        call.path.startsWith("/order/shift/")
          ? [order("new")]
          : call.path.includes("problems")
            ? { problems: [] }
            : [],
      );
    }
    // The two reconciliation reads of the newer load.
    await flush();
    service.calls.splice(0).forEach((call) => {
      call.answer.resolve([]);
    });
    await flush();
    service.calls.splice(0).forEach((call) => {
      call.answer.resolve([]);
    });
    await newer;
    expect(pendingIds(loader.current())).toEqual(["new"]);

    for (const call of older) {
      call.answer.resolve(
        call.path.startsWith("/order/shift/")
          ? [order("old")]
          : call.path.includes("problems")
            ? { problems: [] }
            : [],
      );
    }
    await flush();
    service.calls.splice(0).forEach((call) => {
      call.answer.resolve([]);
    });
    await flush();
    service.calls.splice(0).forEach((call) => {
      call.answer.resolve([]);
    });
    await flush();
    expect(pendingIds(loader.current())).toEqual(["new"]);
    expect(loader.current().loading).toBe(false);
  });

  it("keeps the loading flag while the newest load still runs, even when an older one ends", async () => {
    const service = controlledService();
    const loader = createDashboardDataLoader(service.get, () => undefined);
    loader.setShift("s1");
    const older = service.calls.splice(0);
    void loader.reload();
    older.forEach((call) => {
      call.answer.reject(new ApiError("Falhou.", 500));
    });
    await flush();
    expect(loader.current()).toMatchObject({ loading: true, error: "" });
  });

  it.each([
    ["the service's message", new ApiError("Turno não encontrado.", 404), "Turno não encontrado."],
    ["the page's text without one", new ApiError("", 500), DATA_LOAD_FAILED_TEXT],
  ])("a required read that fails shows %s and keeps the lists", async (_case, failure, text) => {
    let fail = false;
    const ok = answers(["a"]);
    const loader = createDashboardDataLoader(
      (path) => (fail && path.startsWith("/route/shift/") ? Promise.reject(failure) : ok(path)),
      () => undefined,
    );
    loader.setShift("s1");
    await flush();
    await loader.reload();
    fail = true;
    await loader.reload();
    expect(loader.current()).toMatchObject({ status: "ready", error: text, loading: false });
    expect(pendingIds(loader.current())).toEqual(["a"]);
  });

  it("reports `error` when the very first load fails, and a malformed answer with the page's text", async () => {
    const loader = createDashboardDataLoader(
      (path) =>
        path.startsWith("/order/shift/") ? Promise.resolve({ not: "a list" }) : Promise.resolve([]),
      () => undefined,
    );
    loader.setShift("s1");
    await flush();
    await flush();
    expect(loader.current().status).toBe("error");
    expect(loader.current().error).not.toBe("");
  });

  it("keeps a problem view whose read failed, and counts failed reconciliation reads as empty", async () => {
    const problem = {
      id: "p1",
      status: "OPEN",
      reason: "PAYMENT",
      reportedAt: "2025-03-01T19:00:00Z",
      motoboy: { id: "m1", name: "Ana" },
      orders: [{ id: "a", displayId: "1" }],
    };
    let problemsFail = false;
    const base = answers(["a"], { problems: [problem] });
    const loader = createDashboardDataLoader(
      (path) => {
        if (problemsFail && path === "/order/delivery-problems")
          return Promise.reject(new ApiError("x", 500));
        if (path.endsWith("pending-cancellations") || path.endsWith("missing-fees")) {
          return problemsFail
            ? Promise.reject(new ApiError("x", 500))
            : Promise.resolve([{ id: "k" }]);
        }
        return base(path);
      },
      () => undefined,
    );
    loader.setShift("s1");
    await flush();
    await loader.reload();
    problemsFail = true;
    await loader.reload();
    expect(loader.current().openProblems.map((p) => p.id)).toEqual(["p1"]);
    expect(loader.current()).toMatchObject({
      status: "ready",
      error: "",
      pendingCancellations: [],
      missingFees: [],
    });
  });

  it("starts again from `loading` for another shift and drops what the previous one answered", async () => {
    const service = controlledService();
    const loader = createDashboardDataLoader(service.get, () => undefined);
    loader.setShift("s1");
    const first = service.calls.splice(0);
    loader.setShift("s2");
    first.forEach((call) => {
      call.answer.resolve(
        call.path.startsWith("/order/shift/")
          ? [order("x")]
          : call.path.includes("problems")
            ? { problems: [] }
            : [],
      );
    });
    await flush();
    expect(loader.current().status).toBe("loading");
    expect(pendingIds(loader.current())).toEqual([]);
  });
});
