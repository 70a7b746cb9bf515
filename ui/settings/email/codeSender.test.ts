import { describe, expect, it, vi } from "vitest";
import { ApiError } from "../../service/ApiError";
import type { EmailVerificationStatus } from "../emailVerification/emailVerificationStatus";
import { codeIntroLine, sendButtonLabel } from "./codeDialogTexts";
import {
  codeSenderState,
  createCodeSender,
  maySendNow,
  waitingSeconds,
  type CodeSenderService,
  type CodeSenderState,
} from "./codeSender";

const status: EmailVerificationStatus = {
  available: true,
  verified: false,
  email: "dono@loja.test",
  maskedEmail: "d***@loja.test",
  codePending: false,
  resendInSeconds: 0,
  dailyLimitMessage: null,
};

const T0 = 1_700_000_000_000;

function state(change: Partial<CodeSenderState>): CodeSenderState {
  return { ...codeSenderState(status, T0), ...change };
}

describe("the resend wait", () => {
  it.each([
    { resendAt: T0, clock: T0, seconds: 0 },
    { resendAt: T0, clock: T0 + 3_000, seconds: 0 },
    { resendAt: T0 + 65_000, clock: T0, seconds: 65 },
    { resendAt: T0 + 65_000, clock: T0 + 500, seconds: 65 },
    { resendAt: T0 + 65_000, clock: T0 + 1_000, seconds: 64 },
    { resendAt: T0 + 1, clock: T0, seconds: 1 },
  ])(
    "$seconds s with the moment $resendAt and the clock $clock",
    ({ resendAt, clock, seconds }) => {
      expect(waitingSeconds(state({ resendAt, clock }))).toBe(seconds);
    },
  );

  it("starts from the status's seconds at the moment the sender is made", () => {
    const made = codeSenderState({ ...status, resendInSeconds: 65 }, T0);
    expect(waitingSeconds(made)).toBe(65);
  });
});

describe("maySendNow", () => {
  it.each([
    { change: {}, may: true },
    { change: { codePending: true }, may: false },
    { change: { resendAt: T0 + 1_000 }, may: false },
    { change: { dailyMessage: "Limite diário de códigos atingido." }, may: false },
    { change: { resendAt: T0 + 1_000, clock: T0 + 1_000 }, may: true },
  ])("$may for $change", ({ change, may }) => {
    expect(maySendNow(state(change))).toBe(may);
  });
});

describe("the dialog's texts", () => {
  it.each([
    { seconds: 65, sent: false, label: "Enviar código em 1:05" },
    { seconds: 60, sent: false, label: "Enviar código em 1:00" },
    { seconds: 9, sent: true, label: "Reenviar código em 0:09" },
    { seconds: 0, sent: false, label: "Enviar código" },
    { seconds: 0, sent: true, label: "Reenviar código" },
  ])("the send button reads $label", ({ seconds, sent, label }) => {
    expect(sendButtonLabel(seconds, sent)).toBe(label);
  });

  it.each([
    { sending: true, sent: true, line: "Enviando código…" },
    {
      sending: false,
      sent: true,
      line: "Código enviado para d***@loja.test. O código vale por 30 minutos.",
    },
    {
      sending: false,
      sent: false,
      line: "Selecione “Enviar código” para receber o código de 6 dígitos em d***@loja.test.",
    },
  ])("the line above the field: $line", ({ sending, sent, line }) => {
    expect(codeIntroLine(sending, sent, "d***@loja.test")).toBe(line);
  });
});

function setUp(service: Partial<CodeSenderService>, from: Partial<EmailVerificationStatus> = {}) {
  let now = T0;
  const full: CodeSenderService = {
    sendCode: vi.fn(() => Promise.resolve({ maskedEmail: "d***@loja.test", resendInSeconds: 60 })),
    readStatus: vi.fn(() => Promise.resolve(status)),
    ...service,
  };
  const sender = createCodeSender({ ...status, ...from }, full, () => now);
  return {
    sender,
    service: full,
    advance: (ms: number) => {
      now += ms;
    },
  };
}

describe("sending a code", () => {
  it("takes the masked e-mail and the resend wait from the answer", async () => {
    const { sender, advance } = setUp({
      sendCode: () => Promise.resolve({ maskedEmail: "d****@loja.test", resendInSeconds: 60 }),
    });
    const sending = sender.send();
    expect(sender.state().sending).toBe(true);
    expect(await sending).toBe("sent");
    expect(sender.state()).toMatchObject({
      maskedEmail: "d****@loja.test",
      codePending: true,
      sending: false,
      error: null,
    });
    expect(waitingSeconds(sender.state())).toBe(60);
    advance(59_500);
    sender.tick();
    expect(waitingSeconds(sender.state())).toBe(1);
  });

  it("joins a send already running instead of asking twice", async () => {
    const { sender, service } = setUp({});
    const first = sender.send();
    const second = sender.send();
    expect(await second).toBe(await first);
    expect(service.sendCode).toHaveBeenCalledTimes(1);
  });

  it("counts an e-mail already confirmed as confirmed, without an error", async () => {
    const { sender, service } = setUp({
      sendCode: () => Promise.reject(new ApiError("E-mail já confirmado.", 409)),
    });
    expect(await sender.send()).toBe("verified");
    expect(sender.state()).toMatchObject({ error: null, sending: false });
    expect(service.readStatus).not.toHaveBeenCalled();
  });

  it.each([
    {
      name: "another 409",
      failure: new ApiError("Conflito.", 409),
      error: "Conflito.",
    },
    {
      name: "a daily limit",
      failure: new ApiError("Limite diário de códigos atingido.", 429),
      error: "Limite diário de códigos atingido.",
    },
    {
      name: "a failure without a message",
      failure: new ApiError("  ", 500),
      error: "Não foi possível enviar o código. Tente novamente.",
    },
  ])("after $name reads the wait and the daily message again", async ({ failure, error }) => {
    const { sender } = setUp({
      sendCode: () => Promise.reject(failure),
      readStatus: () =>
        Promise.resolve({
          ...status,
          resendInSeconds: 30,
          dailyLimitMessage: "Limite diário de códigos atingido.",
        }),
    });
    expect(await sender.send()).toBe("failed");
    expect(sender.state()).toMatchObject({
      error,
      sending: false,
      codePending: false,
      dailyMessage: "Limite diário de códigos atingido.",
    });
    expect(waitingSeconds(sender.state())).toBe(30);
  });

  it("keeps its limits when the status cannot be read again", async () => {
    const { sender } = setUp(
      {
        sendCode: () => Promise.reject(new ApiError("Sem conexão.", 0)),
        readStatus: () => Promise.reject(new ApiError("Sem conexão.", 0)),
      },
      { resendInSeconds: 5 },
    );
    expect(await sender.send()).toBe("failed");
    expect(sender.state()).toMatchObject({ error: "Sem conexão.", dailyMessage: null });
    expect(waitingSeconds(sender.state())).toBe(5);
  });

  it("tells its subscribers of every change", async () => {
    const { sender } = setUp({});
    const listener = vi.fn();
    const stop = sender.subscribe(listener);
    await sender.send();
    expect(listener).toHaveBeenCalled();
    stop();
    listener.mockClear();
    sender.tick();
    expect(listener).not.toHaveBeenCalled();
  });
});
