// A stubbed store service for the shift's dialogs: answers by "METHOD /path" (no query), and an
// empty list for anything else. Test files mock service/realtime with dispatch/testing/fakeRealtime.
import type { ShiftMotoboy } from "../../../dispatch/records/types";
import { dashboardChannel } from "../../../dispatch/testing/fakeRealtime";
import { TestSocket } from "../../../service/realtimeTestSocket";
import {
  jsonResponse,
  stubFetch,
  tokenWithClaims,
  type Answer,
  type SeenRequest,
} from "../../../test/http";

export type Answers = Record<string, (request: SeenRequest) => Answer>;

/** A signed-in session and a connected live channel. */
export function signInWithChannel(): TestSocket {
  window.sessionStorage.setItem("token", tokenWithClaims({ sub: "u1", role: "CASHIER" }));
  window.sessionStorage.setItem("refreshToken", "r");
  window.sessionStorage.setItem("storeId", "1");
  const channel = new TestSocket();
  channel.connected = true;
  dashboardChannel.current = channel;
  return channel;
}

export function stubService(answers: Answers) {
  return stubFetch((request) => {
    const path = request.path.split("?")[0] ?? "";
    const answer = answers[`${request.method} ${path}`];
    return answer !== undefined ? answer(request) : jsonResponse(200, []);
  });
}

/** The requests seen for "METHOD /path", query included in `path`. */
export function sent(network: { requests: SeenRequest[] }, method: string, prefix: string) {
  return network.requests.filter(
    (request) => request.method === method && request.path.startsWith(prefix),
  );
}

export const noAnswer = (): Promise<Response> => Promise.reject(new TypeError("Failed to fetch"));

export function courier(motoboyId: string, extra: Partial<ShiftMotoboy> = {}): ShiftMotoboy {
  return {
    motoboyId,
    name: `Motoboy ${motoboyId}`,
    phone: null,
    busy: false,
    adjustmentsCount: 0,
    removable: true,
    removalBlockedReason: null,
    ...extra,
  };
}

export const openShift = {
  id: "s1",
  openedAt: new Date().toISOString(),
  closedAt: null,
  status: "OPEN",
};
