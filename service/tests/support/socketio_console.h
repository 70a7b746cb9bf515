#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace zumbra::testing {

// A console on the real-time channel over WebSocket only (as socket.io-client
// with transports ['websocket']): it joins the default namespace with an access
// token, answers the server's pings and counts the events it hears. A console
// made with `reading = false` joins and then never reads again, like a client
// whose machine froze.
class SocketIoConsole {
 public:
  SocketIoConsole(std::uint16_t port, const std::string& access_token, bool reading = true);
  ~SocketIoConsole();
  SocketIoConsole(const SocketIoConsole&) = delete;
  SocketIoConsole& operator=(const SocketIoConsole&) = delete;

  // The namespace connect was accepted.
  bool joined() const { return joined_; }
  // The server ended the transport (or the namespace with a DISCONNECT).
  bool ended() const { return ended_; }
  bool disconnected_by_server() const { return server_disconnect_; }
  std::uint64_t events() const { return events_; }

  // Waits until `events()` passes `count` or the console ends; true when it passed.
  bool wait_for_events(std::uint64_t count, int timeout_ms) const;
  // Waits until the server ends the console; true when it did.
  bool wait_until_ended(int timeout_ms) const;

 private:
  struct Socket;
  void read_loop();

  std::unique_ptr<Socket> socket_;
  std::thread reader_;
  std::atomic<bool> joined_{false};
  std::atomic<bool> ended_{false};
  std::atomic<bool> server_disconnect_{false};
  std::atomic<bool> stopping_{false};
  std::atomic<std::uint64_t> events_{0};
};

}  // namespace zumbra::testing
