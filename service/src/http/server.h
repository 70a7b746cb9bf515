#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <functional>

#include "http/accept_backoff.h"
#include "http/address_limit.h"
#include "http/channel_endpoint.h"
#include "http/dispatcher.h"
#include "http/server_options.h"
#include "http/session_registry.h"

namespace zumbra::http {

// Accepts connections and runs the io_context on `threads` threads. Each
// connection has its own strand; handlers run synchronously on the thread
// that read the request (storage serialises itself). SIGTERM or SIGINT stops
// accepting, lets in-flight requests finish, closes idle connections and
// returns from run() — or gives up after the grace period. Out of
// descriptors, accepting pauses and retries later instead of spinning.
class HttpServer {
 public:
  // `channel`, when given, serves its path (long-polling and WebSocket) and is
  // closed at shutdown.
  HttpServer(const Dispatcher& dispatcher, ServerOptions options,
             ChannelEndpoint* channel = nullptr);

  // Binds and listens; the endpoint tells the port picked for port 0.
  boost::asio::ip::tcp::endpoint listen();
  void run();

 private:
  void accept_next();
  void admit(boost::asio::ip::tcp::socket socket);
  void pause_accepting(const boost::system::error_code& ec);
  void begin_shutdown();

  const Dispatcher& dispatcher_;
  ServerOptions options_;
  ChannelEndpoint* channel_;
  // Declared before the io_context: handlers destroyed with it still reach it.
  SessionRegistry registry_;
  AddressLimit address_limit_;
  boost::asio::io_context ioc_;
  boost::asio::strand<boost::asio::io_context::executor_type> strand_;
  boost::asio::ip::tcp::acceptor acceptor_;
  boost::asio::signal_set signals_;
  boost::asio::steady_timer grace_timer_;
  boost::asio::steady_timer accept_timer_;
  AcceptBackoff backoff_;
  bool shutting_down_ = false;
};

}  // namespace zumbra::http
