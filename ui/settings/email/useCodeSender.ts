import { useEffect, useState, useSyncExternalStore } from "react";
import { api } from "../../service/api";
import { EMAIL_VERIFICATION_PATH } from "../emailVerification/emailVerification";
import type { EmailVerificationStatus } from "../emailVerification/emailVerificationStatus";
import {
  createCodeSender,
  SENDER_TICK_MS,
  waitingSeconds,
  type CodeSender,
  type CodeSenderState,
} from "./codeSender";

const pageService = {
  sendCode: () => api.post(EMAIL_VERIFICATION_PATH),
  readStatus: () => api.get(EMAIL_VERIFICATION_PATH),
};

/**
 * One code sender for as long as the component lives, made from the status it first saw; its
 * clock ticks every 500 ms while a resend wait runs.
 */
export function useCodeSender(status: EmailVerificationStatus): {
  sender: CodeSender;
  state: CodeSenderState;
} {
  const [sender] = useState(() => createCodeSender(status, pageService, () => Date.now()));
  const state = useSyncExternalStore(sender.subscribe, sender.state);
  const waiting = waitingSeconds(state) > 0;
  useEffect(() => {
    if (!waiting) return undefined;
    const timer = setInterval(sender.tick, SENDER_TICK_MS);
    return () => {
      clearInterval(timer);
    };
  }, [sender, waiting]);
  return { sender, state };
}
