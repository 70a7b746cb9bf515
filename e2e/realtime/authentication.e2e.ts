import { expect, test } from "@playwright/test";
import type { DemoAccount } from "../support/service";
import {
  client,
  connected,
  owner,
  removeDir,
  seedStore,
  shortLivedToken,
  signIn,
  startChannelService,
  tempDir,
  type ChannelService,
} from "./channel-service";

// The handshake's token decides who may listen; a token that runs out while connected ends the
// connection from the service's side, and the console comes back with a renewed token.
let service: ChannelService;
let accounts: DemoAccount[];

test.beforeAll(async () => {
  const dataDir = tempDir("zumbra-rt-auth-");
  accounts = seedStore(dataDir);
  service = await startChannelService(dataDir, 18802);
});

test.afterAll(async () => {
  await service.stop();
  removeDir(service.dataDir);
});

const refusedCases = [
  {
    name: "no auth object",
    auth: undefined,
    message: "Entre na sua conta para receber as atualizações.",
  },
  {
    name: "an empty token",
    auth: { token: "" },
    message: "Entre na sua conta para receber as atualizações.",
  },
  {
    name: "a token that is not one",
    auth: { token: "abc.def.ghi" },
    message: "Sessão expirada. Entre novamente.",
  },
  {
    name: "a token of the wrong type",
    auth: { token: 42 },
    message: "Entre na sua conta para receber as atualizações.",
  },
];

for (const c of refusedCases) {
  test(`the handshake with ${c.name} is refused in pt-BR`, async () => {
    const socket = client(service.baseUrl, c.auth === undefined ? {} : { auth: c.auth });
    try {
      const error = await connected(socket).then(
        () => null,
        (e: Error) => e,
      );
      expect(error?.message).toBe(c.message);
      expect(socket.connected).toBe(false);
    } finally {
      socket.close();
    }
  });
}

test("an expired token is refused", async () => {
  const who = await signIn(service.baseUrl, owner(accounts));
  const socket = client(service.baseUrl, {
    auth: { token: shortLivedToken(service.dataDir, who, -5) },
  });
  try {
    await expect(connected(socket)).rejects.toThrow("Sessão expirada. Entre novamente.");
  } finally {
    socket.close();
  }
});

test("a token that runs out disconnects from the service side; a renewed one reconnects", async () => {
  const who = await signIn(service.baseUrl, owner(accounts));
  const tokens = [shortLivedToken(service.dataDir, who, 2)];
  // The token is read at every attempt, as the console does.
  const socket = client(service.baseUrl, {
    auth: (callback) => callback({ token: tokens[tokens.length - 1] }),
  });
  try {
    await connected(socket);
    const reason = await new Promise<string>((resolve) => socket.once("disconnect", resolve));
    expect(reason).toBe("io server disconnect");
    // The client does not come back by itself after a server-side disconnect.
    await new Promise((r) => setTimeout(r, 1_500));
    expect(socket.connected).toBe(false);

    tokens.push((await signIn(service.baseUrl, owner(accounts))).accessToken);
    socket.connect();
    await connected(socket);
    expect(socket.connected).toBe(true);
  } finally {
    socket.close();
  }
});
