#pragma once

#include <array>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <memory>
#include <optional>

#include "http/address_limit.h"
#include "http/channel_endpoint.h"
#include "http/dispatcher.h"
#include "http/server_options.h"

namespace zumbra::http {

class SessionRegistry;

// One keep-alive connection. Everything it does runs on its own strand: read
// a request, hand it to the dispatcher, write the answer, read the next.
// The shared_ptr held by each pending operation keeps it alive.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(boost::asio::ip::tcp::socket&& socket, const Dispatcher& dispatcher,
              const ServerOptions& options, SessionRegistry& registry, AddressSlot slot,
              ChannelEndpoint* channel = nullptr);
  ~HttpSession();

  void start();
  // Shutdown: a connection waiting for its next request closes now; one that
  // has begun receiving or handling a request answers it and then closes.
  void stop_when_idle();

 private:
  using Request = boost::beast::http::request<boost::beast::http::string_body>;

  void read_next();
  void on_read(boost::beast::error_code ec, std::size_t bytes);
  void answer(HttpRequest request, HttpResponse response);
  void on_write(bool close, boost::beast::error_code ec, std::size_t bytes);
  void answer_refusal(HttpResponse response);
  // Requests for the channel's path: answered later, or the connection is
  // handed over for a WebSocket.
  void hand_to_channel(Request&& message);
  void drain_then_close();
  void drain_more();
  void close();

  HttpRequest to_plain(Request&& request) const;

  boost::beast::tcp_stream stream_;
  boost::beast::flat_buffer buffer_;
  std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
  std::shared_ptr<void> response_;  // kept alive until its write completes
  std::array<char, 4096> drain_buffer_{};
  std::size_t drained_ = 0;
  const Dispatcher& dispatcher_;
  const ServerOptions& options_;
  SessionRegistry& registry_;
  ChannelEndpoint* channel_;
  AddressSlot slot_;  // counts this connection against its address while it lives
  std::string client_address_;
  std::chrono::steady_clock::time_point started_;
  bool busy_ = false;
  bool stopping_ = false;
};

}  // namespace zumbra::http
