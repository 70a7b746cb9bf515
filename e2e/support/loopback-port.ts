import { createServer } from "node:net";

/**
 * A loopback port nothing listens on: the system hands out a free one, which is closed again
 * before this resolves — a connection to it is refused until someone starts listening there.
 */
export function unusedLoopbackPort(): Promise<number> {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const address = server.address();
      const port = typeof address === "object" && address ? address.port : 0;
      server.close(() => resolve(port));
    });
  });
}
