import { useEffect, useState } from "react";
import { api } from "../../service/api";
import { channelUsable, useChannelListeners } from "../data/useChannelListeners";
import { createIfoodStatusReader, IFOOD_POLL_MS, type IfoodPillState } from "./ifoodStatus";

/** The store's iFood status: read at start, every 60 s and on connect. */
export function useIfoodStatus(): IfoodPillState {
  const [state, setState] = useState<IfoodPillState>({ kind: "loading" });
  const [reader] = useState(() =>
    createIfoodStatusReader(() => api.get("/store/ifood-status"), channelUsable, setState),
  );
  useEffect(() => {
    reader.read();
    const timer = setInterval(() => {
      reader.read();
    }, IFOOD_POLL_MS);
    return () => {
      clearInterval(timer);
      reader.stop();
    };
  }, [reader]);
  useChannelListeners({
    connect: () => {
      reader.read();
    },
    disconnect: () => {
      reader.disconnected();
    },
  });
  return state;
}
