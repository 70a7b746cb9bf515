import { useCallback, useEffect, useRef, useState } from "react";
import { serviceMessage } from "../../dispatch/pending/actions/failureTexts";
import { api } from "../../service/api";
import { normalizeDaySummary, type IfoodDaySummary } from "./daySummary";
import { todayOf } from "./days";

export const SUMMARY_FAILED_TEXT = "Não foi possível carregar os pedidos do iFood.";

async function readSummary(day: string): Promise<IfoodDaySummary | null> {
  const query = `from=${encodeURIComponent(day)}&to=${encodeURIComponent(day)}`;
  return normalizeDaySummary(await api.get(`/order/ifood-summary?${query}`));
}

/** The chosen day and its summary; an answer for a day no longer chosen is dropped. */
export function useIfoodDay() {
  const [day, setDay] = useState(() => todayOf(new Date()));
  const [summary, setSummary] = useState<IfoodDaySummary | null>(null);
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState("");
  const latestRead = useRef(0);

  const load = useCallback((wanted: string) => {
    latestRead.current += 1;
    const ticket = latestRead.current;
    const settle = (apply: () => void) => {
      if (ticket !== latestRead.current) return;
      apply();
      setLoading(false);
    };
    readSummary(wanted).then(
      (read) => {
        settle(() => {
          setSummary(read);
        });
      },
      (failure: unknown) => {
        settle(() => {
          setError(serviceMessage(failure) ?? SUMMARY_FAILED_TEXT);
        });
      },
    );
  }, []);

  useEffect(() => {
    load(todayOf(new Date()));
    return () => {
      latestRead.current += 1;
    };
  }, [load]);

  const goTo = (next: string) => {
    setDay(next);
    setSummary(null);
    setError("");
    setLoading(true);
    load(next);
  };

  return { day, summary, loading, error, goTo };
}
