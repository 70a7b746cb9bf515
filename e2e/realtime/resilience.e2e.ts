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
  startPgCluster,
  tempDir,
} from "./channel-service";

// The channel survives a service restart by itself, and instances sharing one PostgreSQL
// database relay every event to each other's consoles.

test("after a service restart the client reconnects on its own", async () => {
  const dataDir = tempDir("zumbra-rt-restart-");
  const accounts = seedStore(dataDir);
  const port = 18803;
  let service = await startChannelService(dataDir, port);
  const who = await signIn(service.baseUrl, owner(accounts));
  const socket = client(service.baseUrl, {
    auth: { token: who.accessToken },
    reconnection: true,
    reconnectionDelay: 200,
    reconnectionDelayMax: 500,
  });
  try {
    await connected(socket);
    const lost = new Promise<string>((resolve) => socket.once("disconnect", resolve));
    await service.stop();
    // A lost transport, not a refusal: the client retries by itself.
    expect(await lost).toMatch(/transport (close|error)/);

    // Listen before the service is back: the client may reconnect while the start is still
    // being awaited.
    const reconnected = new Promise<void>((resolve) => socket.once("connect", () => resolve()));
    service = await startChannelService(dataDir, port);
    await reconnected;
    const arrival = nextEvent(socket, "shift_changed");
    await publish(service.baseUrl, who.accessToken, "shift_changed");
    await arrival;
  } finally {
    socket.close();
    await service.stop();
    removeDir(dataDir);
  }
});

test("two instances on one PostgreSQL database hear each other's writes once", async () => {
  test.setTimeout(90_000);
  const pg = startPgCluster();
  const dirs = [tempDir("zumbra-rt-pg-a-"), tempDir("zumbra-rt-pg-b-")];
  const database = ["--database", pg.url];
  const accounts = seedStore(dirs[0], database);
  // Both instances must sign tokens with the same key.
  const keyArgs = ["--jwt-key-file", `${dirs[0]}/jwt.key`];
  const a = await startChannelService(dirs[0], 18804, [...database, ...keyArgs]);
  const b = await startChannelService(dirs[1], 18805, [...database, ...keyArgs]);
  const who = await signIn(a.baseUrl, owner(accounts));
  const onA = client(a.baseUrl, { auth: { token: who.accessToken } });
  const onB = client(b.baseUrl, { auth: { token: who.accessToken } });
  try {
    await Promise.all([connected(onA), connected(onB)]);
    const heardOnA: string[] = [];
    const heardOnB: string[] = [];
    onA.onAny((name: string) => heardOnA.push(name));
    onB.onAny((name: string) => heardOnB.push(name));

    await publish(a.baseUrl, who.accessToken, "new_order");
    await publish(b.baseUrl, who.accessToken, "held_updated");
    await expect.poll(() => heardOnB.length).toBe(2);
    await expect.poll(() => heardOnA.length).toBe(2);
    // Give a duplicate time to show up.
    await new Promise((r) => setTimeout(r, 500));
    expect(heardOnA.sort()).toEqual(["held_updated", "new_order"]);
    expect(heardOnB.sort()).toEqual(["held_updated", "new_order"]);
  } finally {
    onA.close();
    onB.close();
    await a.stop();
    await b.stop();
    pg.stop();
    dirs.forEach(removeDir);
  }
});
