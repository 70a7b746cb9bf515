#include "http/server.h"

#include <boost/asio/post.hpp>
#include <csignal>
#include <thread>
#include <vector>

#include "common/log.h"
#include "http/session.h"

namespace zumbra::http {

namespace asio = boost::asio;
using asio::ip::tcp;

HttpServer::HttpServer(const Dispatcher& dispatcher, ServerOptions options,
                       ChannelEndpoint* channel)
    : dispatcher_(dispatcher),
      options_(std::move(options)),
      channel_(channel),
      ioc_(options_.threads),
      strand_(asio::make_strand(ioc_)),
      acceptor_(strand_),
      signals_(strand_, SIGINT, SIGTERM),
      grace_timer_(strand_) {}

tcp::endpoint HttpServer::listen() {
  const tcp::endpoint endpoint(asio::ip::make_address(options_.host), options_.port);
  acceptor_.open(endpoint.protocol());
  acceptor_.set_option(asio::socket_base::reuse_address(true));
  acceptor_.bind(endpoint);
  acceptor_.listen(asio::socket_base::max_listen_connections);
  return acceptor_.local_endpoint();
}

void HttpServer::run() {
  signals_.async_wait([this](const boost::system::error_code& ec, int signal_number) {
    if (ec) return;
    log_event("info", "shutdown_requested", {{"signal", signal_number}});
    begin_shutdown();
  });
  asio::post(strand_, [this] { accept_next(); });

  std::vector<std::thread> extra;
  for (int i = 1; i < options_.threads; ++i) extra.emplace_back([this] { ioc_.run(); });
  ioc_.run();
  for (auto& thread : extra) thread.join();
  registry_.forget_on_empty();
  log_event("info", "stopped");
}

void HttpServer::accept_next() {
  acceptor_.async_accept(asio::make_strand(ioc_),
                         [this](const boost::system::error_code& ec, tcp::socket socket) {
                           if (shutting_down_ || !acceptor_.is_open()) return;
                           if (!ec) {
                             auto session = std::make_shared<HttpSession>(
                                 std::move(socket), dispatcher_, options_, registry_, channel_);
                             registry_.add(session);
                             session->start();
                           }
                           accept_next();
                         });
}

void HttpServer::begin_shutdown() {
  if (shutting_down_) return;
  shutting_down_ = true;
  boost::system::error_code ignored;
  acceptor_.close(ignored);
  grace_timer_.expires_after(options_.shutdown_grace);
  grace_timer_.async_wait([this](const boost::system::error_code& ec) {
    if (ec) return;  // every connection ended in time
    log_event("warn", "shutdown_grace_elapsed");
    ioc_.stop();
  });
  registry_.on_empty([this] { asio::post(strand_, [this] { grace_timer_.cancel(); }); });
  // Open channels end now; their waiting polls are answered and close.
  if (channel_ != nullptr) channel_->close_all();
  registry_.stop_all_when_idle();
}

}  // namespace zumbra::http
