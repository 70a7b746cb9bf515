import { beforeEach, describe, expect, it } from "vitest";
import { SESSION_KEYS, SessionStore } from "./SessionStore";

type StoredKeys = Record<string, string>;

const windowStorage = window.sessionStorage;
const persistentStorage = window.localStorage;

function keysIn(storage: Storage): Record<string, string> {
  return Object.fromEntries(
    SESSION_KEYS.flatMap((key) => {
      const value = storage.getItem(key);
      return value === null ? [] : [[key, value]];
    }),
  );
}

const ownerAnswer = { accessToken: "acc", refreshToken: "ref", storeId: "7", role: "OWNER" };

describe("SessionStore", () => {
  let shellStore: SessionStore;

  beforeEach(() => {
    shellStore = new SessionStore(windowStorage, persistentStorage);
  });

  it.each([
    { remember: true, persistent: ownerAnswerStored(), window: {} },
    { remember: false, persistent: {}, window: ownerAnswerStored() },
  ])(
    "saves with remember=$remember into the matching store",
    ({ remember, persistent, window }) => {
      shellStore.save(ownerAnswer, remember);
      expect(keysIn(persistentStorage)).toEqual(persistent);
      expect(keysIn(windowStorage)).toEqual(window);
      expect(shellStore.isSignedIn()).toBe(true);
    },
  );

  it("keeps a remembered session in the session storage when there is no persistent storage", () => {
    const browserStore = new SessionStore(windowStorage, null);
    browserStore.save(ownerAnswer, true);
    expect(keysIn(windowStorage)).toEqual(ownerAnswerStored());
    expect(keysIn(persistentStorage)).toEqual({});
  });

  it("survives a restart only when remembered", () => {
    shellStore.save(ownerAnswer, false);
    windowStorage.clear(); // the window closed
    expect(new SessionStore(windowStorage, persistentStorage).isSignedIn()).toBe(false);

    shellStore.save(ownerAnswer, true);
    windowStorage.clear();
    expect(new SessionStore(windowStorage, persistentStorage).isSignedIn()).toBe(true);
  });

  it.each([
    {
      name: "access_token alias",
      answer: { access_token: "alias", refreshToken: "r" },
      token: "alias",
    },
    {
      name: "accessToken wins over the alias",
      answer: { accessToken: "main", access_token: "alias", refreshToken: "r" },
      token: "main",
    },
  ])("takes the access token from $name", ({ answer, token }) => {
    shellStore.save(answer, false);
    expect(shellStore.read("token")).toBe(token);
  });

  it("writes no key for a value missing from the answer and stores a numeric store id as text", () => {
    shellStore.save({ accessToken: "a", refreshToken: "r", storeId: 42 }, false);
    expect(keysIn(windowStorage)).toEqual({ token: "a", refreshToken: "r", storeId: "42" });
  });

  it("removes every key from both stores before saving", () => {
    persistentStorage.setItem("role", "OWNER");
    persistentStorage.setItem("storeId", "old");
    windowStorage.setItem("token", "stale");
    shellStore.save({ accessToken: "a", refreshToken: "r" }, false);
    expect(keysIn(persistentStorage)).toEqual({});
    expect(keysIn(windowStorage)).toEqual({ token: "a", refreshToken: "r" });
  });

  it.each<{ name: string; window: StoredKeys; persistent: StoredKeys; token: string }>([
    {
      name: "the session storage when both hold a refresh token",
      window: { refreshToken: "w", token: "tw" },
      persistent: { refreshToken: "p", token: "tp" },
      token: "tw",
    },
    {
      name: "the persistent storage when only it holds a refresh token",
      window: { token: "tw" },
      persistent: { refreshToken: "p", token: "tp" },
      token: "tp",
    },
    {
      name: "the session storage when neither holds a refresh token",
      window: { token: "tw" },
      persistent: { token: "tp" },
      token: "tw",
    },
  ])("reads from $name", ({ window, persistent, token }) => {
    for (const [key, value] of Object.entries(window)) windowStorage.setItem(key, value);
    for (const [key, value] of Object.entries(persistent)) persistentStorage.setItem(key, value);
    expect(shellStore.read("token")).toBe(token);
  });

  it("writes a renewed token into the store that holds the refresh token", () => {
    shellStore.save(ownerAnswer, true);
    shellStore.write("token", "renewed");
    expect(persistentStorage.getItem("token")).toBe("renewed");
    expect(windowStorage.getItem("token")).toBeNull();
  });

  it("removes every key from both stores", () => {
    for (const key of SESSION_KEYS) {
      windowStorage.setItem(key, "w");
      persistentStorage.setItem(key, "p");
    }
    windowStorage.setItem("pendingSort", "kept");
    shellStore.removeAll();
    expect(keysIn(windowStorage)).toEqual({});
    expect(keysIn(persistentStorage)).toEqual({});
    expect(windowStorage.getItem("pendingSort")).toBe("kept");
  });

  it.each([
    { role: "OWNER", refreshToken: "r", signedIn: true },
    { role: "CASHIER", refreshToken: "r", signedIn: true },
    { role: "SUPER_ADMIN", refreshToken: "r", signedIn: true },
    { role: "MOTOBOY", refreshToken: "r", signedIn: false },
    { role: undefined, refreshToken: "r", signedIn: false },
    { role: "OWNER", refreshToken: undefined, signedIn: false },
  ])("counts role $role with refresh token $refreshToken as signed in: $signedIn", (row) => {
    shellStore.save({ accessToken: "a", refreshToken: row.refreshToken, role: row.role }, false);
    expect(shellStore.isSignedIn()).toBe(row.signedIn);
  });
});

function ownerAnswerStored() {
  return { token: "acc", refreshToken: "ref", storeId: "7", role: "OWNER" };
}
