import { useCallback, useEffect, useRef, useState } from "react";
import { api } from "../../service/api";
import { canLookUp, phoneDigits, readKnownCustomer, type KnownCustomer } from "./knownCustomer";

/** Typing pauses this long before the telephone is looked up; leaving the field looks up at once. */
export const LOOKUP_PAUSE_MS = 700;

export interface KnownCustomerOffer {
  /** The customer for the telephone as it reads now, unless the offer was used or answered. */
  customer: KnownCustomer | null;
  lookUpNow: () => void;
  dismiss: () => void;
}

interface Answer {
  digits: string;
  customer: KnownCustomer;
}

/**
 * Asks the service who last ordered with this telephone. Each number is asked once; an answer for
 * a number no longer in the field is dropped; a failure shows nothing (it is only a convenience).
 */
export function useKnownCustomer(phone: string): KnownCustomerOffer {
  const digits = phoneDigits(phone);
  const latest = useRef({ phone, digits });
  useEffect(() => {
    latest.current = { phone, digits };
  });
  const asked = useRef<string | null>(null);
  const [answer, setAnswer] = useState<Answer | null>(null);
  const [dismissed, setDismissed] = useState<string | null>(null);

  const lookUpNow = useCallback(() => {
    const { phone: text, digits: wanted } = latest.current;
    if (!canLookUp(wanted) || asked.current === wanted) return;
    asked.current = wanted;
    api.post("/order/customer-lookup", { customerPhone: text.trim() }).then(
      (reply) => {
        if (latest.current.digits !== wanted) return;
        const customer = readKnownCustomer(reply);
        setAnswer(customer === null ? null : { digits: wanted, customer });
      },
      () => {
        // Leaving the field may ask again.
        if (asked.current === wanted) asked.current = null;
      },
    );
  }, []);

  useEffect(() => {
    if (!canLookUp(digits)) return undefined;
    const timer = setTimeout(lookUpNow, LOOKUP_PAUSE_MS);
    return () => {
      clearTimeout(timer);
    };
  }, [digits, lookUpNow]);

  const dismiss = useCallback(() => {
    setDismissed(latest.current.digits);
  }, []);

  const shown = answer !== null && answer.digits === digits && dismissed !== digits;
  return { customer: shown ? answer.customer : null, lookUpNow, dismiss };
}
