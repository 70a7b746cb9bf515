// Sending e-mail confirmation codes: the resend wait and the daily limit are the service's.
import { ApiError } from "../../service/ApiError";
import { isRecord, textField } from "../../service/responseBody";
import { userErrorText } from "../../service/userErrorText";
import {
  parseEmailVerificationStatus,
  type EmailVerificationStatus,
} from "../emailVerification/emailVerificationStatus";

export const SEND_FAILURE_TEXT = "Não foi possível enviar o código. Tente novamente.";
/** The service's answer to a send for an e-mail already confirmed: as good as a confirmation. */
export const ALREADY_VERIFIED_TEXT = "E-mail já confirmado.";
export const SENDER_TICK_MS = 500;

export interface CodeSenderState {
  maskedEmail: string;
  codePending: boolean;
  /** When another code may be asked for (epoch ms). */
  resendAt: number;
  dailyMessage: string | null;
  sending: boolean;
  error: string | null;
  /** The sender's clock (epoch ms), moved on every tick while the resend moment is ahead. */
  clock: number;
}

export type SendResult = "sent" | "verified" | "failed";

export interface CodeSenderService {
  /** POST /auth/email-verification. */
  sendCode: () => Promise<unknown>;
  /** GET /auth/email-verification. */
  readStatus: () => Promise<unknown>;
}

export function codeSenderState(status: EmailVerificationStatus, now: number): CodeSenderState {
  return {
    maskedEmail: status.maskedEmail,
    codePending: status.codePending,
    resendAt: now + status.resendInSeconds * 1000,
    dailyMessage: status.dailyLimitMessage,
    sending: false,
    error: null,
    clock: now,
  };
}

/** Whole seconds until another code may be asked for, rounded up; 0 when it may. */
export function waitingSeconds(state: CodeSenderState): number {
  return Math.max(0, Math.ceil((state.resendAt - state.clock) / 1000));
}

/** No code pending, nothing to wait for and no daily limit reached. */
export function maySendNow(state: CodeSenderState): boolean {
  return !state.codePending && waitingSeconds(state) === 0 && state.dailyMessage === null;
}

function secondsField(body: unknown, field: string): number {
  const value = isRecord(body) ? body[field] : undefined;
  return typeof value === "number" && Number.isFinite(value) ? Math.max(0, value) : 0;
}

function isAlreadyVerified(failure: unknown): boolean {
  return (
    failure instanceof ApiError &&
    failure.status === 409 &&
    failure.message === ALREADY_VERIFIED_TEXT
  );
}

export interface CodeSender {
  state: () => CodeSenderState;
  subscribe: (listener: () => void) => () => void;
  /** Moves the clock to now. */
  tick: () => void;
  /** Asks the service for a code; a send already running is joined, not repeated. */
  send: () => Promise<SendResult>;
}

export function createCodeSender(
  status: EmailVerificationStatus,
  service: CodeSenderService,
  now: () => number,
): CodeSender {
  let state = codeSenderState(status, now());
  let running: Promise<SendResult> | null = null;
  const listeners = new Set<() => void>();
  const update = (change: Partial<CodeSenderState>) => {
    state = { ...state, ...change, clock: now() };
    for (const listener of [...listeners]) listener();
  };

  /** After a failed send the service says how long to wait and whether today's codes are spent. */
  async function rereadLimits(): Promise<void> {
    try {
      const fresh = parseEmailVerificationStatus(await service.readStatus());
      if (fresh === null) return;
      update({
        resendAt: now() + fresh.resendInSeconds * 1000,
        dailyMessage: fresh.dailyLimitMessage,
      });
    } catch {
      // The limits shown stay as they were.
    }
  }

  async function sendOnce(): Promise<SendResult> {
    update({ sending: true, error: null });
    try {
      const answer = await service.sendCode();
      update({
        maskedEmail: textField(answer, "maskedEmail") ?? state.maskedEmail,
        codePending: true,
        resendAt: now() + secondsField(answer, "resendInSeconds") * 1000,
      });
      return "sent";
    } catch (failure) {
      if (isAlreadyVerified(failure)) return "verified";
      update({ error: userErrorText(failure, SEND_FAILURE_TEXT) });
      await rereadLimits();
      return "failed";
    } finally {
      update({ sending: false });
    }
  }

  return {
    state: () => state,
    subscribe(listener) {
      listeners.add(listener);
      return () => {
        listeners.delete(listener);
      };
    },
    tick() {
      update({});
    },
    send() {
      running ??= sendOnce().finally(() => {
        running = null;
      });
      return running;
    },
  };
}
