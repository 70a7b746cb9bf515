// Stands in for service/realtime in dashboard tests:
//   vi.mock("<path>/service/realtime", () => import("<path>/dispatch/testing/fakeRealtime"));
// The test puts a fresh TestSocket in `dashboardChannel` before each case and speaks through it.
import { vi } from "vitest";
import type { TestSocket } from "../../service/realtimeTestSocket";

export const dashboardChannel: { current: TestSocket | null } = { current: null };

export const getRealtimeChannel = () => dashboardChannel.current;

export const closeRealtimeChannel = vi.fn();
