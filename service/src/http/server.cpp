/*
 * Runs the accept loop and the shutdown sequence for an io_context shared by several threads.
 * listen() has to come before run(). run() arms the signal wait, posts the first accept onto
 * strand_, and drives the io_context until it runs out of work or is stopped. Each accepted socket
 * is checked against the per-address limit and becomes an HttpSession held in the registry. A
 * signal leads to begin_shutdown, which closes the acceptor and starts the grace timer; the
 * registry cancels that timer once the last session is gone.
 */
#include "http/server.h"

#include <boost/asio/post.hpp>
#include <csignal>
#include <thread>
#include <vector>

#include "common/log.h"
#include "http/connection_refusal.h"
#include "http/session.h"

namespace zumbra::http {

namespace asio = boost::asio;
using asio::ip::tcp;

// The acceptor, the signal set and both timers share strand_, so the accept handler, the signal
// handler and the timer handlers never run at once, and shutting_down_ needs no lock.
HttpServer::HttpServer(const Dispatcher& dispatcher, ServerOptions options,
                       ChannelEndpoint* channel)
    : dispatcher_(dispatcher),
      options_(std::move(options)),
      channel_(channel),
      address_limit_(options_.max_connections_per_address),
      ioc_(options_.threads),
      strand_(asio::make_strand(ioc_)),
      acceptor_(strand_),
      signals_(strand_, SIGINT, SIGTERM),
      grace_timer_(strand_),
      accept_timer_(strand_) {}

tcp::endpoint HttpServer::listen() {
  const tcp::endpoint endpoint(asio::ip::make_address(options_.host), options_.port);
  acceptor_.open(endpoint.protocol());
  // Lets a restarted server bind the port while connections from the previous process are still in
  // TIME_WAIT.
  acceptor_.set_option(asio::socket_base::reuse_address(true));
  acceptor_.bind(endpoint);
  acceptor_.listen(asio::socket_base::max_listen_connections);
  return acceptor_.local_endpoint();
}

void HttpServer::run() {
  signals_.async_wait([this](const boost::system::error_code& ec, int signal_number) {
    // An error means the wait was cancelled, not that a signal arrived.
    if (ec) return;
    log_event("info", "shutdown_requested", {{"signal", signal_number}});
    begin_shutdown();
  });
  asio::post(strand_, [this] { accept_next(); });

  std::vector<std::thread> extra;
  // The calling thread is one of the workers, so the count starts at 1: threads = 2 spawns one
  // extra thread.
  for (int i = 1; i < options_.threads; ++i) extra.emplace_back([this] { ioc_.run(); });
  ioc_.run();
  for (auto& thread : extra) thread.join();
  // A session destroyed after run() returns, when the io_context is torn down, must not fire the
  // callback that posts to strand_.
  registry_.forget_on_empty();
  log_event("info", "stopped");
}

// Each socket gets a fresh strand, which becomes its session's executor.
void HttpServer::accept_next() {
  acceptor_.async_accept(asio::make_strand(ioc_),
                         [this](const boost::system::error_code& ec, tcp::socket socket) {
                           // Closing the acceptor completes the pending accept with an error;
                           // returning here ends the loop without re-arming it.
                           if (shutting_down_ || !acceptor_.is_open()) return;
                           // The timer in pause_accepting re-arms the loop, so it is not re-armed
                           // here.
                           if (is_resource_exhaustion(ec)) return pause_accepting(ec);
                           if (!ec) {
                             if (const auto failed = backoff_.on_accepted(); failed > 0) {
                               log_event("info", "accept_resumed", {{"failedAccepts", failed}});
                             }
                             admit(std::move(socket));
                           }
                           // Any other accept error is retried at once.
                           accept_next();
                         });
}

void HttpServer::admit(tcp::socket socket) {
  boost::system::error_code ec;
  const auto remote = socket.remote_endpoint(ec);
  if (ec) return;  // the client has already gone
  auto slot = address_limit_.take(remote.address().to_string());
  // take() gives nothing once the address is at its limit. The slot moves into the session, so the
  // count is held for as long as the session lives.
  if (!slot) return refuse_connection(std::move(socket));
  auto session = std::make_shared<HttpSession>(std::move(socket), dispatcher_, options_, registry_,
                                               std::move(*slot), channel_);
  registry_.add(session);
  session->start();
}

void HttpServer::pause_accepting(const boost::system::error_code& ec) {
  // The connection stays queued; it is taken once a descriptor is free.
  const auto pause = backoff_.on_exhausted();
  if (pause.first_of_burst) {
    log_event("warn", "accept_paused", {{"error", ec.message()}, {"retryMs", pause.delay.count()}});
  }
  accept_timer_.expires_after(pause.delay);
  accept_timer_.async_wait([this](const boost::system::error_code& waited) {
    // begin_shutdown cancels this timer, which ends the loop.
    if (waited || shutting_down_) return;
    accept_next();
  });
}

void HttpServer::begin_shutdown() {
  // begin_shutdown runs only once, even if it is reached again.
  if (shutting_down_) return;
  shutting_down_ = true;
  boost::system::error_code ignored;
  acceptor_.close(ignored);
  accept_timer_.cancel();
  grace_timer_.expires_after(options_.shutdown_grace);
  grace_timer_.async_wait([this](const boost::system::error_code& ec) {
    if (ec) return;  // every connection ended in time
    log_event("warn", "shutdown_grace_elapsed");
    // Stopping makes run() return while sessions are still open.
    ioc_.stop();
  });
  // The callback runs on whichever thread removes the last session, or at once if none is open.
  // Posting it keeps the cancel on the timer's strand, and the aborted wait then returns at the
  // error check.
  registry_.on_empty([this] { asio::post(strand_, [this] { grace_timer_.cancel(); }); });
  // Open channels end now; their waiting polls are answered and close.
  if (channel_ != nullptr) channel_->close_all();
  // Sessions waiting for their next request close now; those mid-request answer first.
  registry_.stop_all_when_idle();
}

}  // namespace zumbra::http
