import { useEffect, useState } from "react";
import { api } from "../../service/api";
import { FALLBACK_DEFAULT_MINUTES, readDefaultMinutes } from "./storeDefaultMinutes";

/** The store's default delivery minutes, read once; stays at 30 when the store cannot be read. */
export function useStoreDefaultMinutes(): number {
  const [minutes, setMinutes] = useState(FALLBACK_DEFAULT_MINUTES);
  useEffect(() => {
    let live = true;
    api.get("/store/me").then(
      (reply) => {
        const read = readDefaultMinutes(reply);
        if (live && read !== null) setMinutes(read);
      },
      () => {
        // The placeholder keeps saying 30 minutes; the service applies the real default anyway.
      },
    );
    return () => {
      live = false;
    };
  }, []);
  return minutes;
}
