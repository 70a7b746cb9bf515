import { beforeEach, describe, expect, it, vi } from "vitest";
import {
  deferred,
  jsonResponse,
  silentNetwork,
  stubFetch,
  textResponse,
  type SeenRequest,
} from "../test/http";
import { ApiError } from "./ApiError";
import { createApiClient } from "./apiClient";
import { SessionStore } from "./SessionStore";

const BASE = "https://api.test";

function setUp() {
  const store = new SessionStore(window.sessionStorage, window.localStorage);
  const loadPage = vi.fn<(path: string) => void>();
  const recordFailure = vi.fn<(method: string, path: string, status: number) => void>();
  const client = createApiClient({ baseUrl: BASE, store, loadPage, recordFailure });
  return { store, loadPage, recordFailure, client, ...client };
}

function signIn(store: SessionStore, remember = false, role = "OWNER") {
  store.save({ accessToken: "old", refreshToken: "refresh-1", storeId: "5", role }, remember);
}

const bearer = (request: SeenRequest) => request.headers.authorization;
const refreshCalls = (requests: SeenRequest[]) =>
  requests.filter((request) => request.path === "/auth/refresh");

async function failureOf(pending: Promise<unknown>): Promise<ApiError> {
  const failure = await pending.then(
    () => null,
    (error: unknown) => error,
  );
  if (!(failure instanceof ApiError))
    throw new Error(`expected an ApiError, got ${String(failure)}`);
  return failure;
}

describe("api requests", () => {
  it("sends JSON headers, the stored token and the body; caller headers win", async () => {
    const { store, api } = setUp();
    signIn(store);
    const network = stubFetch(() => jsonResponse(200, { ok: true }));

    await api.get("/store/me");
    await api.post("/order", { note: "sem cebola" }, { headers: { "content-type": "text/plain" } });
    await api.post("/shift/open");

    const [get, postWithBody, postWithoutBody] = network.requests;
    expect(get).toMatchObject({
      url: `${BASE}/store/me`,
      method: "GET",
      headers: { "content-type": "application/json", authorization: "Bearer old" },
      body: undefined,
    });
    expect(postWithBody?.headers["content-type"]).toBe("text/plain");
    expect(postWithBody?.body).toEqual({ note: "sem cebola" });
    expect(postWithoutBody?.body).toBeUndefined();
  });

  it("sends no Authorization header without a stored token", async () => {
    const { api } = setUp();
    const network = stubFetch(() => jsonResponse(200, []));
    await api.get("/auth/password-reset");
    expect(network.requests[0]?.headers.authorization).toBeUndefined();
  });

  it.each([
    { name: "a JSON body", answer: () => jsonResponse(200, { id: 1 }), result: { id: 1 } },
    { name: "an empty 2xx body", answer: () => textResponse(201, ""), result: null },
    { name: "a 204", answer: () => jsonResponse(204), result: undefined },
  ])("yields the answer for $name", async ({ answer, result }) => {
    const { api, recordFailure } = setUp();
    stubFetch(answer);
    await expect(api.put("/x", {})).resolves.toEqual(result);
    expect(recordFailure).not.toHaveBeenCalled();
  });

  it.each([
    {
      name: "a 500 with a JSON message",
      answer: () => jsonResponse(500, { message: "Turno já fechado.", code: "SHIFT_CLOSED" }),
      expected: { status: 500, message: "Turno já fechado.", code: "SHIFT_CLOSED" },
    },
    {
      name: "a 500 with an HTML body",
      answer: () => textResponse(500, "<html>Internal Server Error</html>"),
      expected: {
        status: 500,
        message: "Não foi possível concluir a ação. Tente novamente.",
        code: null,
      },
    },
    {
      name: "a 409 whose code is not a text",
      answer: () => jsonResponse(409, { message: "Conflito.", code: 17 }),
      expected: { status: 409, message: "Conflito.", code: null },
    },
  ])("fails on $name and records it", async ({ answer, expected }) => {
    const { api, recordFailure } = setUp();
    stubFetch(answer);
    const failure = await failureOf(api.patch("/order/9", {}));
    expect(failure).toMatchObject({ ...expected, timedOut: false });
    expect(recordFailure).toHaveBeenCalledWith("PATCH", "/order/9", expected.status);
  });

  it("records a time-out with status 0", async () => {
    vi.useFakeTimers();
    try {
      const { api, recordFailure } = setUp();
      stubFetch(silentNetwork);
      const pending = failureOf(api.delete("/route/3"));
      await vi.advanceTimersByTimeAsync(20_000);
      expect(await pending).toMatchObject({
        status: 0,
        timedOut: true,
        message: "Sem resposta do servidor. Tente novamente.",
      });
      expect(recordFailure).toHaveBeenCalledWith("DELETE", "/route/3", 0);
    } finally {
      vi.useRealTimers();
    }
  });

  it("reads images as data URLs", async () => {
    const { api } = setUp();
    stubFetch(
      () => new Response(new Uint8Array([1, 2, 3]), { headers: { "Content-Type": "image/jpeg" } }),
    );
    await expect(api.image("/order/1/delivery-photo")).resolves.toBe("data:image/jpeg;base64,AQID");
  });
});

describe("token renewal", () => {
  it("renews once and retries with the new token, recording nothing", async () => {
    const { store, api, recordFailure } = setUp();
    signIn(store);
    const network = stubFetch((request) => {
      if (request.path === "/auth/refresh") return jsonResponse(200, { accessToken: "new" });
      return bearer(request) === "Bearer new"
        ? jsonResponse(200, { name: "Loja" })
        : jsonResponse(401, { message: "Token expirado." });
    });

    await expect(api.get("/store/me")).resolves.toEqual({ name: "Loja" });
    const refresh = refreshCalls(network.requests);
    expect(refresh).toHaveLength(1);
    expect(refresh[0]?.body).toEqual({ refreshToken: "refresh-1" });
    expect(refresh[0]?.headers.authorization).toBeUndefined();
    expect(store.read("token")).toBe("new");
    expect(store.read("refreshToken")).toBe("refresh-1");
    expect(recordFailure).not.toHaveBeenCalled();
  });

  it("makes five requests answered 401 together share one renewal", async () => {
    const { store, api } = setUp();
    signIn(store);
    const renewal = deferred<Response>();
    const network = stubFetch((request) => {
      if (request.path === "/auth/refresh") return renewal.promise;
      return bearer(request) === "Bearer new"
        ? jsonResponse(200, { path: request.path })
        : jsonResponse(401);
    });

    const paths = ["/a", "/b", "/c", "/d", "/e"];
    const pending = Promise.all(paths.map((path) => api.get(path)));
    await vi.waitFor(() => {
      expect(refreshCalls(network.requests)).toHaveLength(1);
    });
    // Let every first attempt meet its 401 before the renewal answers.
    await new Promise((resolve) => setTimeout(resolve, 0));
    renewal.resolve(jsonResponse(200, { accessToken: "new" }));

    expect(await pending).toEqual(paths.map((path) => ({ path })));
    expect(refreshCalls(network.requests)).toHaveLength(1);
    const retries = network.requests.filter((request) => bearer(request) === "Bearer new");
    expect(retries.map((request) => request.path).sort()).toEqual(paths);
  });

  it("does not renew a second time when the retry is answered 401", async () => {
    const { store, api, recordFailure } = setUp();
    signIn(store);
    const network = stubFetch((request) =>
      request.path === "/auth/refresh"
        ? jsonResponse(200, { accessToken: "new" })
        : jsonResponse(401, { message: "Sem permissão." }),
    );
    const failure = await failureOf(api.get("/shift/current"));
    expect(failure).toMatchObject({ status: 401, message: "Sem permissão." });
    expect(refreshCalls(network.requests)).toHaveLength(1);
    expect(network.requests).toHaveLength(3);
    expect(recordFailure).toHaveBeenCalledWith("GET", "/shift/current", 401);
  });

  it.each(["/auth/login", "/auth/refresh"])("passes a 401 on %s to the caller", async (path) => {
    const { store, api } = setUp();
    signIn(store);
    const network = stubFetch(() => jsonResponse(401, { message: "E-mail ou senha incorretos." }));
    const failure = await failureOf(api.post(path, {}));
    expect(failure).toMatchObject({ status: 401, message: "E-mail ou senha incorretos." });
    expect(network.requests).toHaveLength(1);
  });

  it("reads the renewed token from the persistent store that holds the refresh token", async () => {
    const { store, api } = setUp();
    signIn(store, true);
    const network = stubFetch((request) => {
      if (request.path === "/auth/refresh") return jsonResponse(200, { accessToken: "new" });
      return bearer(request) === "Bearer new" ? jsonResponse(200, {}) : jsonResponse(401);
    });
    await api.get("/first");
    await api.get("/second");
    expect(window.localStorage.getItem("token")).toBe("new");
    expect(window.sessionStorage.getItem("token")).toBeNull();
    expect(bearer(network.requests.at(-1) as SeenRequest)).toBe("Bearer new");
    expect(refreshCalls(network.requests)).toHaveLength(1);
  });

  describe("session expiry", () => {
    it.each([
      { name: "the refresh token is refused", signedIn: true, refreshCalls: 1 },
      { name: "no refresh token is stored", signedIn: false, refreshCalls: 0 },
    ])("ends the session and loads the sign-in page when $name", async (row) => {
      const { store, api, loadPage, recordFailure } = setUp();
      if (row.signedIn) signIn(store, true);
      window.sessionStorage.setItem("token", "old");
      const network = stubFetch(() => jsonResponse(401));

      const failures = await Promise.all([failureOf(api.get("/a")), failureOf(api.get("/b"))]);

      for (const failure of failures) {
        expect(failure).toMatchObject({
          status: 401,
          message: "Sessão expirada. Entre novamente.",
        });
      }
      expect(refreshCalls(network.requests)).toHaveLength(row.refreshCalls);
      expect(loadPage).toHaveBeenCalledTimes(1);
      expect(loadPage).toHaveBeenCalledWith("/login?sessao=expirada");
      expect(store.snapshot()).toEqual({
        token: null,
        refreshToken: null,
        storeId: null,
        role: null,
      });
      expect(window.localStorage.length + window.sessionStorage.length).toBe(0);
      expect(recordFailure).toHaveBeenCalledWith("GET", "/a", 401);
    });
  });

  it.each([
    {
      name: "another error",
      renewal: () => jsonResponse(503, { message: "Em manutenção." }),
      expected: { status: 503, message: "Não foi possível concluir a ação. Tente novamente." },
    },
    {
      name: "a 2xx without a token",
      renewal: () => jsonResponse(200, { refreshToken: "x" }),
      expected: { status: 200, message: "Não foi possível concluir a ação. Tente novamente." },
    },
    {
      name: "a network failure",
      renewal: () => Promise.reject(new TypeError("Failed to fetch")),
      expected: {
        status: 0,
        message: "Sem conexão com o servidor. Verifique a conexão com a internet.",
      },
    },
  ])("keeps the session when the renewal meets $name", async ({ renewal, expected }) => {
    const { store, api, loadPage } = setUp();
    signIn(store);
    stubFetch((request) => (request.path === "/auth/refresh" ? renewal() : jsonResponse(401)));
    const failure = await failureOf(api.get("/store/me"));
    expect(failure).toMatchObject(expected);
    expect(loadPage).not.toHaveBeenCalled();
    expect(store.snapshot()).toEqual({
      token: "old",
      refreshToken: "refresh-1",
      storeId: "5",
      role: "OWNER",
    });
  });

  it("starts a new renewal after the previous one settled", async () => {
    const { store, refreshAccessToken } = setUp();
    signIn(store);
    let issued = 0;
    const network = stubFetch(() => jsonResponse(200, { accessToken: `t${String(++issued)}` }));
    await expect(refreshAccessToken()).resolves.toBe("t1");
    await expect(refreshAccessToken()).resolves.toBe("t2");
    expect(refreshCalls(network.requests)).toHaveLength(2);
  });
});

describe("sign-out", () => {
  let network: ReturnType<typeof stubFetch>;

  beforeEach(() => {
    network = stubFetch(() => new Response(null, { status: 204 }));
  });

  it("removes the session from both stores and revokes the refresh token", async () => {
    const { store, signOut } = setUp();
    signIn(store, true);
    window.sessionStorage.setItem("role", "OWNER");
    await signOut();
    expect(window.localStorage.length + window.sessionStorage.length).toBe(0);
    expect(network.requests).toHaveLength(1);
    expect(network.requests[0]).toMatchObject({
      url: `${BASE}/auth/logout`,
      method: "POST",
      body: { refreshToken: "refresh-1" },
    });
    expect(bearer(network.requests[0] as SeenRequest)).toBeUndefined();
  });

  it("ignores a failed revocation", async () => {
    const { store, signOut } = setUp();
    signIn(store);
    vi.stubGlobal(
      "fetch",
      vi.fn(() => Promise.reject(new TypeError("Failed to fetch"))),
    );
    await expect(signOut()).resolves.toBeUndefined();
    expect(store.read("refreshToken")).toBeNull();
  });

  it("revokes nothing without a refresh token", async () => {
    const { signOut } = setUp();
    await signOut();
    expect(network.requests).toHaveLength(0);
  });

  it.each([
    { role: "MOTOBOY", refreshToken: "r", revoked: true },
    { role: "GHOST", refreshToken: "r", revoked: true },
    { role: "OWNER", refreshToken: "r", revoked: false },
    { role: "MOTOBOY", refreshToken: undefined, revoked: false },
  ])(
    "clearStaleSession with role $role and refresh token $refreshToken revokes: $revoked",
    async ({ role, refreshToken, revoked }) => {
      const { store, clearStaleSession } = setUp();
      store.save({ accessToken: "a", refreshToken, role }, false);
      await clearStaleSession();
      expect(network.requests.length).toBe(revoked ? 1 : 0);
      expect(store.read("role")).toBe(revoked ? null : role);
    },
  );
});

describe("changePassword", () => {
  it.each([
    { signedIn: true, refreshToken: "refresh-1" },
    { signedIn: false, refreshToken: "" },
  ])("sends the stored refresh token or an empty text (signed in: $signedIn)", async (row) => {
    const { store, changePassword } = setUp();
    if (row.signedIn) signIn(store);
    const network = stubFetch(() => jsonResponse(204));
    await changePassword("antiga-123", "nova-senha-456");
    expect(network.requests[0]).toMatchObject({
      method: "PATCH",
      path: "/auth/password",
      body: {
        currentPassword: "antiga-123",
        newPassword: "nova-senha-456",
        refreshToken: row.refreshToken,
      },
    });
  });
});
