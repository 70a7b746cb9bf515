import { useCallback, useEffect, useState } from "react";
import { api } from "../../service/api";
import { useChannelListeners } from "./useChannelListeners";
import { createDashboardDataLoader, emptyDashboardData, type DashboardData } from "./dashboardData";

export interface DashboardDataHandle {
  data: DashboardData;
  reload: () => Promise<void>;
}

/**
 * The open shift's data: loads when the shift changes, reloads on every connect, `new_order` and
 * `dashboard_updated`. Without a shift it holds nothing and loads nothing.
 */
export function useDashboardData(shiftId: string | null): DashboardDataHandle {
  const [data, setData] = useState<DashboardData>(emptyDashboardData);
  const [loader] = useState(() => createDashboardDataLoader((path) => api.get(path), setData));
  const reload = useCallback(() => loader.reload(), [loader]);

  useEffect(() => {
    loader.setShift(shiftId);
  }, [loader, shiftId]);

  useChannelListeners({
    connect: () => void reload(),
    new_order: () => void reload(),
    dashboard_updated: () => void reload(),
  });
  return { data, reload };
}
