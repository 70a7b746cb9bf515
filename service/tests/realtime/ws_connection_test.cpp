// The WebSocket transport on loopback: its bounded queue, one write in flight
// at a time, and its lifetime when a peer is dropped mid-write.
#include "realtime/ws_connection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <future>
#include <thread>

namespace zumbra::realtime {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

bool wait_until(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// A server-side WsConnection and a plain client on loopback; the server runs
// on two threads like the service.
class WsLink {
 public:
  explicit WsLink(bool small_server_buffers) {
    for (int i = 0; i < 2; ++i) threads_.emplace_back([this] { ioc_.run(); });
    tcp::acceptor acceptor(ioc_, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    client_.next_layer().open(tcp::v4());
    if (small_server_buffers) {
      client_.next_layer().set_option(asio::socket_base::receive_buffer_size(1024));
    }
    auto handshake = std::async(std::launch::async, [&] {
      client_.next_layer().connect(acceptor.local_endpoint());
      client_.handshake("127.0.0.1", "/socket.io/?EIO=4&transport=websocket");
    });
    tcp::socket socket = acceptor.accept(asio::make_strand(ioc_));
    if (small_server_buffers) socket.set_option(asio::socket_base::send_buffer_size(4096));
    beast::flat_buffer buffer;
    http::ChannelEndpoint::UpgradeRequest upgrade;
    beast::http::read(socket, buffer, upgrade);
    auto connection = std::make_shared<WsConnection>(beast::tcp_stream(std::move(socket)), 1 << 20);
    std::promise<bool> accepted;
    connection->accept(std::move(upgrade), [&accepted](bool ok) { accepted.set_value(ok); });
    if (!accepted.get_future().get()) throw std::runtime_error("upgrade refused");
    handshake.get();
    connection->start_reading([](WsConnection&, std::string) {},
                              [this](WsConnection&) { ++closed_; });
    connection_ = connection;
  }

  ~WsLink() {
    beast::error_code ignored;
    client_.next_layer().close(ignored);
    work_.reset();
    for (auto& thread : threads_) thread.join();
  }

  std::shared_ptr<WsConnection> connection() const { return connection_.lock(); }
  bool freed() const { return connection_.expired(); }
  int closed() const { return closed_; }
  websocket::stream<tcp::socket>& client() { return client_; }

 private:
  asio::io_context ioc_;
  asio::executor_work_guard<asio::io_context::executor_type> work_{ioc_.get_executor()};
  std::vector<std::thread> threads_;
  asio::io_context client_ioc_;
  websocket::stream<tcp::socket> client_{client_ioc_};
  std::weak_ptr<WsConnection> connection_;
  std::atomic<int> closed_{0};
};

TEST(WsConnectionTest, APeerThatStopsReadingIsDroppedMidWriteAndFreed) {
  WsLink link(true);
  {
    auto connection = link.connection();
    // Far more than the kernel buffers take: the first write stalls in flight
    // while the queue behind it fills.
    for (int i = 0; i < 400; ++i) connection->send(std::to_string(i) + std::string(16384, 'x'));
  }
  ASSERT_TRUE(wait_until([&] { return link.closed() == 1; }));
  // The stalled write ends with the socket; nothing it read was freed under it.
  EXPECT_TRUE(wait_until([&] { return link.freed(); }));
  EXPECT_EQ(link.closed(), 1);
}

TEST(WsConnectionTest, ABurstOfTheSameEventReachesAReadingPeerWithoutDroppingIt) {
  WsLink link(false);
  auto connection = link.connection();
  // Posted faster than any write completes: without coalescing the queue
  // would overflow and a healthy peer would be let go.
  for (int i = 0; i < 1000; ++i) connection->send_coalesced("42[\"dashboard_updated\"]");
  connection->send("42[\"shift_changed\"]");
  beast::flat_buffer buffer;
  int updates = 0;
  for (;;) {
    buffer.clear();
    link.client().read(buffer);
    const std::string frame = beast::buffers_to_string(buffer.data());
    if (frame == "42[\"shift_changed\"]") break;
    EXPECT_EQ(frame, "42[\"dashboard_updated\"]");
    ++updates;
  }
  EXPECT_GE(updates, 1);
  EXPECT_LT(updates, 1000);
  EXPECT_EQ(link.closed(), 0);
}

TEST(WsConnectionTest, CloseSendsWhatIsQueuedThenACloseFrame) {
  WsLink link(false);
  auto connection = link.connection();
  for (int i = 0; i < 10; ++i) connection->send("frame " + std::to_string(i));
  connection->close();
  connection->send("after close");
  beast::flat_buffer buffer;
  for (int i = 0; i < 10; ++i) {
    buffer.clear();
    link.client().read(buffer);
    EXPECT_EQ(beast::buffers_to_string(buffer.data()), "frame " + std::to_string(i));
  }
  buffer.clear();
  beast::error_code ec;
  link.client().read(buffer, ec);
  EXPECT_EQ(ec, websocket::error::closed);
  connection.reset();
  EXPECT_TRUE(wait_until([&] { return link.closed() == 1 && link.freed(); }));
}

}  // namespace
}  // namespace zumbra::realtime
