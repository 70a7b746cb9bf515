import { expect, test } from "@playwright/test";
import type { DemoAccount } from "../support/service";
import {
  client,
  connected,
  heard,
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

// Events reach every console of the writing store, over each transport the client speaks, and
// never a console of another store.
let service: ChannelService;
let storeA: DemoAccount[];
let storeB: DemoAccount[];

test.beforeAll(async () => {
  const dataDir = tempDir("zumbra-rt-delivery-");
  storeA = seedStore(dataDir);
  storeB = seedStore(dataDir);
  service = await startChannelService(dataDir, 18801);
});

test.afterAll(async () => {
  await service.stop();
  removeDir(service.dataDir);
});

const transportCases = [
  { name: "long-polling only", transports: ["polling"], upgrade: false, expected: "polling" },
  { name: "WebSocket only", transports: ["websocket"], upgrade: false, expected: "websocket" },
  {
    name: "long-polling then upgrade",
    transports: ["polling", "websocket"],
    upgrade: true,
    expected: "websocket",
  },
];

for (const c of transportCases) {
  test(`every event arrives over ${c.name}`, async () => {
    const { accessToken } = await signIn(service.baseUrl, owner(storeA));
    const socket = client(service.baseUrl, {
      transports: c.transports,
      auth: { token: accessToken },
    });
    try {
      await connected(socket);
      if (c.upgrade) {
        await new Promise<void>((resolve) => {
          if (socket.io.engine.transport.name === "websocket") return resolve();
          socket.io.engine.once("upgrade", () => resolve());
        });
      }
      expect(socket.io.engine.transport.name).toBe(c.expected);
      for (const event of ["dashboard_updated", "new_order", "held_updated", "shift_changed"]) {
        const arrival = nextEvent(socket, event);
        await publish(service.baseUrl, accessToken, event);
        // Events carry no data of record.
        expect(await arrival).toEqual([]);
      }
    } finally {
      socket.close();
    }
  });
}

test("a write reaches the other consoles of the store and never another store", async () => {
  const first = await signIn(service.baseUrl, owner(storeA));
  const cashierA = storeA.find((a) => a.role === "CASHIER") as DemoAccount;
  const second = await signIn(service.baseUrl, cashierA);
  const other = await signIn(service.baseUrl, owner(storeB));
  const consoles = [first, second, other].map((who) =>
    client(service.baseUrl, { auth: { token: who.accessToken } }),
  );
  try {
    await Promise.all(consoles.map((socket) => connected(socket)));
    const windows = consoles.map((socket) => heard(socket, 1_000));
    await publish(service.baseUrl, first.accessToken, "new_order");
    await publish(service.baseUrl, first.accessToken, "dashboard_updated");
    const [heardByFirst, heardBySecond, heardByOther] = await Promise.all(windows);
    expect(heardByFirst).toEqual(["new_order", "dashboard_updated"]);
    expect(heardBySecond).toEqual(["new_order", "dashboard_updated"]);
    expect(heardByOther).toEqual([]);
  } finally {
    consoles.forEach((socket) => socket.close());
  }
});

test("opening a shift announces shift_changed to the store's consoles only", async () => {
  const cashierA = storeA.find((a) => a.role === "CASHIER") as DemoAccount;
  const writer = await signIn(service.baseUrl, cashierA);
  const watcher = await signIn(service.baseUrl, owner(storeA));
  const other = await signIn(service.baseUrl, owner(storeB));
  const consoles = [watcher, other].map((who) =>
    client(service.baseUrl, { auth: { token: who.accessToken } }),
  );
  try {
    await Promise.all(consoles.map((socket) => connected(socket)));
    const windows = consoles.map((socket) => heard(socket, 1_000));
    const opened = await fetch(`${service.baseUrl}/shift/open`, {
      method: "POST",
      headers: {
        "Content-Type": "application/json",
        Authorization: `Bearer ${writer.accessToken}`,
      },
    });
    expect(opened.status).toBe(201);
    const [heardByWatcher, heardByOther] = await Promise.all(windows);
    expect(heardByWatcher).toEqual(["shift_changed"]);
    expect(heardByOther).toEqual([]);
  } finally {
    consoles.forEach((socket) => socket.close());
  }
});

test("a console that left the channel hears nothing more", async () => {
  const who = await signIn(service.baseUrl, owner(storeA));
  const leaving = client(service.baseUrl, { auth: { token: who.accessToken } });
  const staying = client(service.baseUrl, { auth: { token: who.accessToken } });
  try {
    await Promise.all([connected(leaving), connected(staying)]);
    leaving.disconnect();
    const window = heard(leaving, 800);
    const arrival = nextEvent(staying, "held_updated");
    await publish(service.baseUrl, who.accessToken, "held_updated");
    await arrival;
    expect(await window).toEqual([]);
  } finally {
    leaving.close();
    staying.close();
  }
});
