import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { deferred } from "../../test/http";
import { checkForUpdate } from "./checkForUpdate";
import type { UpdateDescriptor, Updater } from "./updaterBridge";

const update: UpdateDescriptor = {
  handle: 7,
  currentVersion: "0.2.45",
  version: "0.2.46",
  date: null,
  notes: "",
  manifest: {},
};

function updaterAnswering(answer: Promise<UpdateDescriptor | null>) {
  return {
    appVersion: vi.fn(() => Promise.resolve("0.2.45")),
    checkUpdate: vi.fn(() => answer),
    downloadAndInstall: vi.fn(() => Promise.resolve()),
    releaseUpdate: vi.fn(() => Promise.resolve()),
    restartApp: vi.fn(() => Promise.resolve()),
  } satisfies Updater;
}

beforeEach(() => {
  vi.useFakeTimers();
});

afterEach(() => {
  vi.useRealTimers();
});

describe("checkForUpdate", () => {
  it.each([
    { name: "no newer version", answer: () => Promise.resolve(null), result: { kind: "none" } },
    {
      name: "a newer version",
      answer: () => Promise.resolve(update),
      result: { kind: "found", update },
    },
    {
      name: "a refused check",
      answer: () =>
        Promise.reject(new Error("Could not fetch a valid release JSON from the remote")),
      result: {
        kind: "failed",
        sentence: "Resposta inválida do servidor de atualização. Avise o suporte.",
      },
    },
  ])("gives $result.kind for $name, asking the shell with 5 s", async ({ answer, result }) => {
    const updater = updaterAnswering(answer());
    const log = vi.fn();
    expect(await checkForUpdate(updater, log)).toEqual(result);
    expect(updater.checkUpdate).toHaveBeenCalledWith(5_000);
    expect(log).toHaveBeenCalledTimes(result.kind === "failed" ? 1 : 0);
  });

  it("gives up after 6 s and releases an update that arrives later", async () => {
    const late = deferred<UpdateDescriptor | null>();
    const updater = updaterAnswering(late.promise);
    const log = vi.fn();
    const result = checkForUpdate(updater, log);
    await vi.advanceTimersByTimeAsync(5_999);
    expect(log).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    expect(await result).toEqual({
      kind: "failed",
      sentence: "Sem resposta do servidor de atualização. Verifique a conexão com a internet.",
    });
    expect(log).toHaveBeenCalledWith("consulta", "sem resposta no prazo");
    late.resolve(update);
    await vi.waitFor(() => {
      expect(updater.releaseUpdate).toHaveBeenCalledWith(7);
    });
  });
});
