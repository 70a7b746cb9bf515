import { useCallback, useEffect, useState } from "react";
import { api } from "../../service/api";
import { normalizeShiftReport } from "../../shift/report/reportRecords";
import { normalizeList, normalizeMotoboy } from "../records/normalize";
import type { Motoboy } from "../records/types";
import { findLastClosedShift, summarizeReport, type LastShiftFacts } from "./lastShift";

export type Block<T> = { kind: "loading" } | { kind: "failed" } | { kind: "ready"; value: T };

async function readLastShift(): Promise<LastShiftFacts | null> {
  const get = (path: string) => api.get(path);
  const shift = await findLastClosedShift(get, new Date());
  if (shift === null) return null;
  const report = await get(`/shift/${encodeURIComponent(shift.id)}/report`);
  return { shift, report: normalizeShiftReport(report), ...summarizeReport(report) };
}

async function readCouriers(): Promise<Motoboy[]> {
  return normalizeList(await api.get("/motoboy/store"), normalizeMotoboy, "a lista de motoboys");
}

function settle<T>(set: (block: Block<T>) => void, read: Promise<T>): Promise<void> {
  return read.then(
    (value) => {
      set({ kind: "ready", value });
    },
    () => {
      set({ kind: "failed" });
    },
  );
}

/** The pre-open screen's blocks, read in parallel at start and on refresh. */
export function usePreOpenBlocks() {
  const [lastShift, setLastShift] = useState<Block<LastShiftFacts | null>>({ kind: "loading" });
  const [couriers, setCouriers] = useState<Block<Motoboy[]>>({ kind: "loading" });
  const read = useCallback(
    () => Promise.all([settle(setLastShift, readLastShift()), settle(setCouriers, readCouriers())]),
    [],
  );
  const reload = useCallback(async () => {
    setLastShift({ kind: "loading" });
    setCouriers({ kind: "loading" });
    await read();
  }, [read]);
  useEffect(() => {
    void read();
  }, [read]);
  return { lastShift, couriers, reload };
}
