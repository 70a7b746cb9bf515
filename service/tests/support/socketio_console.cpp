/*
 * Connects to the service as a Socket.IO client over a raw WebSocket using Engine.IO v4, and
 * counts events. The constructor reads the Engine.IO open packet, sends the namespace connect
 * packet with the access token and waits for the server's acknowledgement. A background thread
 * then answers pings, counts event packets and notes a server disconnect. The destructor sets
 * stopping_ and shuts the socket down to unblock that thread before joining it.
 */
#include "support/socketio_console.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace zumbra::testing {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

bool wait_until(const std::function<bool()>& done, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace

struct SocketIoConsole::Socket {
  asio::io_context ioc;
  websocket::stream<tcp::socket> ws{ioc};
  beast::flat_buffer buffer;

  std::string read_text() {
    buffer.clear();
    ws.read(buffer);
    return beast::buffers_to_string(buffer.data());
  }
};

SocketIoConsole::SocketIoConsole(std::uint16_t port, const std::string& access_token, bool reading)
    : socket_(std::make_unique<Socket>()) {
  auto& raw = socket_->ws.next_layer();
  raw.open(tcp::v4());
  // A frozen client's kernel takes little before the server's writes stall.
  if (!reading) raw.set_option(asio::socket_base::receive_buffer_size(1024));
  raw.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
  socket_->ws.handshake("127.0.0.1:" + std::to_string(port),
                        "/socket.io/?EIO=4&transport=websocket");
  socket_->ws.text(true);
  // The first frame must be an Engine.IO open packet, whose type digit is 0.
  const std::string open = socket_->read_text();
  if (open.empty() || open[0] != '0') throw std::runtime_error("no open packet: " + open);
  socket_->ws.write(asio::buffer("40" + nlohmann::json{{"token", access_token}}.dump()));
  for (;;) {
    const std::string packet = socket_->read_text();
    // "40{" is the connect acknowledgement with its payload and "44" is a connect error. Any other
    // packet before them is skipped.
    if (packet.starts_with("40{")) break;
    if (packet.starts_with("44")) throw std::runtime_error("connect refused: " + packet);
  }
  joined_ = true;
  if (reading) reader_ = std::thread([this] { read_loop(); });
}

SocketIoConsole::~SocketIoConsole() {
  stopping_ = true;
  beast::error_code ignored;
  // Shutdown makes the blocked read in read_loop fail, so the join can return.
  socket_->ws.next_layer().shutdown(tcp::socket::shutdown_both, ignored);
  if (reader_.joinable()) reader_.join();
  socket_->ws.next_layer().close(ignored);
}

void SocketIoConsole::read_loop() {
  try {
    while (!stopping_) {
      const std::string packet = socket_->read_text();
      // The Engine.IO ping "2" must be answered with the pong "3", or the server drops the
      // connection.
      if (packet == "2") {
        socket_->ws.write(asio::buffer(std::string("3")));
      } else if (packet.starts_with("42")) {
        ++events_;
      } else if (packet == "41" || packet == "1") {
        server_disconnect_ = true;
        break;
      }
    }
  } catch (const std::exception&) {
    // The transport ended: the server closed it, or the console is going away.
  }
  ended_ = true;
}

bool SocketIoConsole::wait_for_events(std::uint64_t count, int timeout_ms) const {
  // True only when more than count events have arrived. An early end stops the wait but still
  // gives false unless the count was already passed.
  return wait_until([&] { return events_ > count || ended_; }, timeout_ms) && events_ > count;
}

bool SocketIoConsole::wait_until_ended(int timeout_ms) const {
  return wait_until([&] { return ended_.load(); }, timeout_ms);
}

}  // namespace zumbra::testing
