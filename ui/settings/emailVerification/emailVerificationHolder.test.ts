import { describe, expect, it, vi } from "vitest";
import { deferred } from "../../test/http";
import { createEmailVerificationHolder } from "./emailVerificationHolder";
import {
  isEmailPendingConfirmation,
  parseEmailVerificationStatus,
} from "./emailVerificationStatus";

const pendingBody = {
  available: true,
  verified: false,
  email: "dono@loja.test",
  maskedEmail: "d***@loja.test",
  codePending: true,
  resendInSeconds: 42,
  dailyLimitMessage: null,
};

/** A service that answers each read with the next queued answer, and a switchable user. */
function setUp(user: string | null = "u1") {
  const answers: ReturnType<typeof deferred<unknown>>[] = [];
  const session = { user };
  const read = vi.fn(() => {
    const answer = deferred<unknown>();
    answers.push(answer);
    return answer.promise;
  });
  const holder = createEmailVerificationHolder({ read, currentUser: () => session.user });
  return { holder, read, answers, session };
}

describe("e-mail confirmation status", () => {
  it("is read once while several screens ask, and then held", async () => {
    const { holder, read, answers } = setUp();
    const listener = vi.fn();
    holder.subscribe(listener);
    const first = holder.load();
    const second = holder.load();
    expect(read).toHaveBeenCalledTimes(1);
    answers[0]?.resolve(pendingBody);
    expect(await first).toEqual(pendingBody);
    expect(await second).toBe(await first);
    expect(holder.status()).toEqual(pendingBody);
    expect(listener).toHaveBeenCalled();
    await holder.load();
    expect(read).toHaveBeenCalledTimes(1);
  });

  it.each([
    { name: "a refused read", answer: () => Promise.reject(new Error("Sem conexão.")) },
    { name: "an answer that is not a status", answer: () => Promise.resolve({ ok: true }) },
  ])("holds nothing after $name, and the next screen reads again", async ({ answer }) => {
    const read = vi.fn(answer);
    const holder = createEmailVerificationHolder({ read, currentUser: () => "u1" });
    expect(await holder.load()).toBeNull();
    expect(holder.status()).toBeNull();
    await holder.load();
    expect(read).toHaveBeenCalledTimes(2);
  });

  it("drops the status when another user signs in on the same page, and reads theirs", async () => {
    const { holder, read, answers, session } = setUp("u1");
    const loaded = holder.load();
    answers[0]?.resolve(pendingBody);
    await loaded;
    session.user = "u2";
    expect(holder.status()).toBeNull();
    const theirs = holder.load();
    answers[1]?.resolve({ ...pendingBody, verified: true, email: "caixa@loja.test" });
    expect((await theirs)?.email).toBe("caixa@loja.test");
    expect(read).toHaveBeenCalledTimes(2);
  });

  it("does not hand one user's answer to the next", async () => {
    const { holder, answers, session } = setUp("u1");
    const forFirst = holder.load();
    session.user = "u2";
    const forSecond = holder.load();
    answers[0]?.resolve(pendingBody);
    expect(await forFirst).toBeNull();
    await vi.waitFor(() => {
      expect(answers).toHaveLength(2);
    });
    answers[1]?.resolve({ ...pendingBody, email: "caixa@loja.test" });
    expect((await forSecond)?.email).toBe("caixa@loja.test");
    expect(holder.status()?.email).toBe("caixa@loja.test");
  });

  it("reads nothing while nobody is signed in", async () => {
    const { holder, read } = setUp(null);
    expect(await holder.load()).toBeNull();
    expect(read).not.toHaveBeenCalled();
  });

  it("marks the held status verified and tells the screens", async () => {
    const { holder, answers } = setUp();
    const loaded = holder.load();
    answers[0]?.resolve(pendingBody);
    await loaded;
    const listener = vi.fn();
    holder.subscribe(listener);
    expect(isEmailPendingConfirmation(holder.status())).toBe(true);
    holder.markVerified();
    expect(isEmailPendingConfirmation(holder.status())).toBe(false);
    expect(listener).toHaveBeenCalledTimes(1);
  });
});

describe("parseEmailVerificationStatus", () => {
  it.each([
    { body: pendingBody, pending: true },
    { body: { ...pendingBody, verified: true }, pending: false },
    { body: { ...pendingBody, available: false }, pending: false },
  ])("tells whether confirmation is pending ($pending)", ({ body, pending }) => {
    expect(isEmailPendingConfirmation(parseEmailVerificationStatus(body))).toBe(pending);
  });

  it("keeps the service's daily limit text and a missing one as null", () => {
    const limited = { ...pendingBody, dailyLimitMessage: "Limite diário atingido." };
    expect(parseEmailVerificationStatus(limited)?.dailyLimitMessage).toBe(
      "Limite diário atingido.",
    );
    const withoutLimit: Record<string, unknown> = { ...pendingBody };
    delete withoutLimit.dailyLimitMessage;
    expect(parseEmailVerificationStatus(withoutLimit)?.dailyLimitMessage).toBeNull();
  });

  it.each([null, "texto", [], { verified: true }, { available: "sim", verified: false }])(
    "refuses %j",
    (body) => {
      expect(parseEmailVerificationStatus(body)).toBeNull();
    },
  );
});
