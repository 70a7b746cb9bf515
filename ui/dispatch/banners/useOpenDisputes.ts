import { useCallback, useEffect, useState } from "react";
import { api } from "../../service/api";
import { createLoadSequence } from "../data/loadSequence";
import { useChannelListeners } from "../data/useChannelListeners";
import { normalizeOpenDisputes, type OpenDispute } from "./disputes";

/** Open iFood negotiations: read when shown, on `dashboard_updated` and connect; failures keep the list. */
export function useOpenDisputes(): OpenDispute[] {
  const [disputes, setDisputes] = useState<OpenDispute[]>([]);
  const [sequence] = useState(createLoadSequence);
  const reload = useCallback(() => {
    const ticket = sequence.start();
    return api
      .get("/order/disputes/open")
      .then(normalizeOpenDisputes)
      .then(
        (list) => {
          if (sequence.isLatest(ticket)) setDisputes(list);
        },
        () => undefined, // the last list stays
      );
  }, [sequence]);
  useEffect(() => {
    void reload();
    return () => {
      sequence.invalidate();
    };
  }, [reload, sequence]);
  useChannelListeners({
    dashboard_updated: () => void reload(),
    connect: () => void reload(),
  });
  return disputes;
}
