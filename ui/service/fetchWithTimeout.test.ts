import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { jsonResponse, silentNetwork, stubFetch, textResponse } from "../test/http";
import { ApiError, isNoResponse } from "./ApiError";
import { fetchWithTimeout, readImageBody } from "./fetchWithTimeout";

const URL_ = "https://api.test/anything";

describe("fetchWithTimeout", () => {
  it.each([
    { name: "a JSON body", answer: () => jsonResponse(200, { a: 1 }), data: { a: 1 } },
    { name: "an empty body", answer: () => textResponse(200, "", "application/json"), data: null },
    { name: "an HTML body", answer: () => textResponse(500, "<h1>erro</h1>"), data: null },
    { name: "a 204", answer: () => jsonResponse(204), data: null },
  ])("reads $name", async ({ answer, data }) => {
    stubFetch(answer);
    const response = await fetchWithTimeout(URL_, {});
    expect(response.data).toEqual(data);
  });

  it("fails with the no-response text when the network fails", async () => {
    vi.stubGlobal(
      "fetch",
      vi.fn(() => Promise.reject(new TypeError("Failed to fetch"))),
    );
    const failure = await fetchWithTimeout(URL_, {}).catch((error: unknown) => error);
    expect(failure).toBeInstanceOf(ApiError);
    expect(failure).toMatchObject({
      status: 0,
      timedOut: false,
      message: "Sem conexão com o servidor. Verifique a conexão com a internet.",
    });
    expect(isNoResponse(failure)).toBe(true);
  });

  describe("time limit", () => {
    beforeEach(() => {
      vi.useFakeTimers();
    });
    afterEach(() => {
      vi.useRealTimers();
    });

    it.each([
      { limit: undefined, waited: 20_000 },
      { limit: 5_000, waited: 5_000 },
    ])("abandons the request after $waited ms (limit $limit)", async ({ limit, waited }) => {
      stubFetch(silentNetwork);
      const outcome = fetchWithTimeout(URL_, {}, limit).catch((error: unknown) => error);
      await vi.advanceTimersByTimeAsync(waited - 1);
      let settled = false;
      void outcome.then(() => (settled = true));
      await Promise.resolve();
      expect(settled).toBe(false);
      await vi.advanceTimersByTimeAsync(1);
      expect(await outcome).toMatchObject({
        status: 0,
        timedOut: true,
        message: "Sem resposta do servidor. Tente novamente.",
      });
    });

    it("clears its timer once answered", async () => {
      stubFetch(() => jsonResponse(200, {}));
      await fetchWithTimeout(URL_, {});
      expect(vi.getTimerCount()).toBe(0);
    });
  });
});

describe("readImageBody", () => {
  it("turns a 2xx body into a data URL with the answer's content type", async () => {
    const bytes = new Uint8Array([0x89, 0x50, 0x4e, 0x47, 0xff, 0x00]);
    const data = await readImageBody(
      new Response(bytes, { status: 200, headers: { "Content-Type": "image/png" } }),
    );
    expect(data).toBe("data:image/png;base64,iVBOR/8A");
  });

  it("reads a failure body as JSON so the service's message stays", async () => {
    const data = await readImageBody(jsonResponse(404, { message: "Foto não encontrada." }));
    expect(data).toEqual({ message: "Foto não encontrada." });
  });
});
