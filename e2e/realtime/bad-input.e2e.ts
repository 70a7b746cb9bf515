import { request } from "node:http";
import { expect, test } from "@playwright/test";
import {
  client,
  connected,
  nextEvent,
  owner,
  publish,
  removeDir,
  seedStore,
  signIn,
  startChannelService,
  tempDir,
  type ChannelService,
} from "./channel-service";
import type { DemoAccount } from "../support/service";

// Whatever a misbehaving peer sends is answered by the protocol (an error or a close) and
// leaves the other consoles alone.
let service: ChannelService;
let accounts: DemoAccount[];
const maxSocketsPerAddress = 20;

test.beforeAll(async () => {
  const dataDir = tempDir("zumbra-rt-bad-");
  accounts = seedStore(dataDir);
  service = await startChannelService(dataDir, 18806, [
    "--realtime-max-payload-bytes",
    "2000",
    "--realtime-max-sockets-per-address",
    String(maxSocketsPerAddress),
    "--realtime-ping-interval-ms",
    "300",
    "--realtime-ping-timeout-ms",
    "300",
  ]);
});

test.afterAll(async () => {
  await service.stop();
  removeDir(service.dataDir);
});

const channel = (query: string): string => `${service.baseUrl}/socket.io/?${query}`;

async function openSession(): Promise<string> {
  const response = await fetch(channel("EIO=4&transport=polling"));
  expect(response.status).toBe(200);
  const body = await response.text();
  expect(body.startsWith("0")).toBe(true);
  return (JSON.parse(body.slice(1)) as { sid: string }).sid;
}

test("the handshake announces the configured settings", async () => {
  const response = await fetch(channel("EIO=4&transport=polling"));
  const open = JSON.parse((await response.text()).slice(1)) as Record<string, unknown>;
  expect(open).toMatchObject({
    upgrades: ["websocket"],
    pingInterval: 300,
    pingTimeout: 300,
    maxPayload: 2000,
  });
});

const refusedRequests = [
  { name: "another protocol version", query: "EIO=3&transport=polling", status: 400, code: 5 },
  { name: "an unknown transport", query: "EIO=4&transport=carrier-pigeon", status: 400, code: 0 },
  { name: "an unknown session", query: "EIO=4&transport=polling&sid=nope", status: 400, code: 1 },
];

for (const c of refusedRequests) {
  test(`${c.name} is refused with the protocol's code`, async () => {
    const response = await fetch(channel(c.query));
    expect(response.status).toBe(c.status);
    expect(((await response.json()) as { code: number }).code).toBe(c.code);
  });
}

test("a new session cannot start with a POST", async () => {
  const response = await fetch(channel("EIO=4&transport=polling"), { method: "POST", body: "40" });
  expect(response.status).toBe(400);
  expect(((await response.json()) as { code: number }).code).toBe(2);
});

const sessionKillers = [
  { name: "a malformed packet", body: "9garbage", status: 400 },
  { name: "a malformed Socket.IO packet", body: "40[1,2]", status: 200 },
  { name: "an oversized payload", body: `4${"x".repeat(3000)}`, status: 413 },
];

for (const c of sessionKillers) {
  test(`${c.name} ends that session only`, async () => {
    const sid = await openSession();
    const post = await fetch(channel(`EIO=4&transport=polling&sid=${sid}`), {
      method: "POST",
      body: c.body,
    });
    expect(post.status).toBe(c.status);
    const after = await fetch(channel(`EIO=4&transport=polling&sid=${sid}`));
    expect(after.status).toBe(400);
  });
}

test("a second poll while one waits ends the session", async () => {
  const sid = await openSession();
  const first = fetch(channel(`EIO=4&transport=polling&sid=${sid}`));
  await new Promise((r) => setTimeout(r, 100));
  const second = await fetch(channel(`EIO=4&transport=polling&sid=${sid}`));
  expect(second.status).toBe(400);
  // The waiting poll is answered with a close packet.
  expect(await (await first).text()).toBe("1");
});

test("a session that stops answering pings is closed", async () => {
  const sid = await openSession();
  const poll = await fetch(channel(`EIO=4&transport=polling&sid=${sid}`));
  expect(await poll.text()).toBe("2");
  // No pong: after the timeout the session is gone.
  await new Promise((r) => setTimeout(r, 800));
  const after = await fetch(channel(`EIO=4&transport=polling&sid=${sid}`));
  expect(after.status).toBe(400);
});

test("a flood of sessions from one address is refused while others keep working", async () => {
  const who = await signIn(service.baseUrl, owner(accounts));
  const healthy = client(service.baseUrl, { auth: { token: who.accessToken } });
  await connected(healthy);
  try {
    const answers = await Promise.all(
      Array.from({ length: maxSocketsPerAddress + 5 }, () =>
        fetch(channel("EIO=4&transport=polling")).then((r) => r.status),
      ),
    );
    expect(answers.filter((status) => status === 403).length).toBeGreaterThanOrEqual(5);
    const arrival = nextEvent(healthy, "dashboard_updated");
    await publish(service.baseUrl, who.accessToken, "dashboard_updated");
    await arrival;
  } finally {
    healthy.close();
  }
});

test("an origin outside the allowed list is refused", async () => {
  const response = await fetch(channel("EIO=4&transport=polling"), {
    headers: { Origin: "https://evil.example" },
  });
  expect(response.status).toBe(403);
});

test("a WebSocket upgrade from an origin outside the allowed list is refused", async () => {
  const who = await signIn(service.baseUrl, owner(accounts));
  const socket = client(service.baseUrl, {
    transports: ["websocket"],
    auth: { token: who.accessToken },
    extraHeaders: { Origin: "https://evil.example" },
  });
  try {
    await expect(connected(socket)).rejects.toThrow("websocket error");
  } finally {
    socket.close();
  }
});

test("a WebSocket for an unknown session is refused", async () => {
  // fetch cannot send an upgrade: a plain HTTP request does.
  const answer = await new Promise<{ status: number; body: string }>((resolve, reject) => {
    const req = request(channel("EIO=4&transport=websocket&sid=nope"), {
      headers: {
        Connection: "Upgrade",
        Upgrade: "websocket",
        "Sec-WebSocket-Version": "13",
        "Sec-WebSocket-Key": "dGhlIHNhbXBsZSBub25jZQ==",
      },
    });
    req.on("response", (res) => {
      let body = "";
      res.on("data", (chunk: Buffer) => (body += chunk.toString()));
      res.on("end", () => resolve({ status: res.statusCode ?? 0, body }));
    });
    req.on("upgrade", () => reject(new Error("upgraded")));
    req.on("error", reject);
    req.end();
  });
  expect(answer.status).toBe(400);
  expect((JSON.parse(answer.body) as { code: number }).code).toBe(1);
});
