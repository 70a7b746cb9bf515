// The comparison peer: the Node socket.io server with the same shape of work as the service's
// channel (one room per store, events without data). Used only by the benchmark.
import { createServer } from "node:http";
import { Server } from "socket.io";

const port = Number(process.argv[2] ?? 18871);
const http = createServer((req, res) => {
  if (req.method === "POST" && req.url?.startsWith("/publish/")) {
    const [, , store, event] = req.url.split("/");
    io.to(store).emit(event);
    res.writeHead(204).end();
    return;
  }
  res.writeHead(404).end();
});
const io = new Server(http, { maxHttpBufferSize: 1_000_000 });
io.on("connection", (socket) => {
  const store = typeof socket.handshake.auth?.store === "string" ? socket.handshake.auth.store : "";
  if (store === "") return socket.disconnect(true);
  void socket.join(store);
});
http.listen(port, "127.0.0.1", () => {
  process.stdout.write(`listening on 127.0.0.1:${port}\n`);
});
