#include "realtime/ws_connection.h"

#include <algorithm>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/version.hpp>

namespace zumbra::realtime {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

// Events carry no data, so a healthy console never has more than a handful
// of frames waiting; past this it is not reading and is let go.
constexpr std::size_t kMaxQueuedFrames = 64;

}  // namespace

WsConnection::WsConnection(beast::tcp_stream stream, std::size_t max_message_bytes)
    : ws_(std::move(stream)) {
  ws_.read_message_max(max_message_bytes);
  // Liveness is the engine's own ping/pong; the socket only bounds the handshake and close.
  auto timeouts = websocket::stream_base::timeout::suggested(beast::role_type::server);
  timeouts.idle_timeout = websocket::stream_base::none();
  ws_.set_option(timeouts);
  ws_.set_option(websocket::stream_base::decorator([](websocket::response_type& res) {
    res.set(beast::http::field::server, "zumbra-service");
  }));
}

void WsConnection::accept(http::ChannelEndpoint::UpgradeRequest upgrade, OnAccepted done) {
  auto request = std::make_shared<http::ChannelEndpoint::UpgradeRequest>(std::move(upgrade));
  asio::dispatch(ws_.get_executor(), [self = shared_from_this(), request, done] {
    beast::get_lowest_layer(self->ws_).expires_never();
    self->ws_.async_accept(*request, [self, request, done](beast::error_code ec) {
      if (ec) self->finished_ = true;
      done(!ec);
    });
  });
}

void WsConnection::start_reading(OnMessage on_message, OnClosed on_closed) {
  asio::dispatch(ws_.get_executor(), [self = shared_from_this(), on_message, on_closed] {
    self->on_message_ = on_message;
    self->on_closed_ = on_closed;
    self->read_next();
  });
}

void WsConnection::read_next() {
  ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
    if (ec) return self->finish();
    if (!self->ws_.got_text()) {
      // Only text packets exist on this channel.
      self->buffer_.clear();
      return self->close();
    }
    std::string text = beast::buffers_to_string(self->buffer_.data());
    self->buffer_.clear();
    if (self->on_message_) self->on_message_(*self, std::move(text));
    if (!self->finished_) self->read_next();
  });
}

void WsConnection::send(std::string text) {
  asio::post(ws_.get_executor(), [self = shared_from_this(), text = std::move(text)]() mutable {
    self->enqueue(std::move(text), false);
  });
}

void WsConnection::send_coalesced(std::string text) {
  asio::post(ws_.get_executor(), [self = shared_from_this(), text = std::move(text)]() mutable {
    self->enqueue(std::move(text), true);
  });
}

void WsConnection::enqueue(std::string text, bool coalesce) {
  if (finished_ || closing_) return;
  // The front frame may already be on its way; only the ones behind it wait.
  const auto waiting = queue_.begin() + (writing_ ? 1 : 0);
  if (coalesce && std::find(waiting, queue_.end(), text) != queue_.end()) return;
  if (queue_.size() >= kMaxQueuedFrames) return finish();
  queue_.push_back(std::move(text));
  if (!writing_) write_next();
}

void WsConnection::write_next() {
  if (finished_) {
    queue_.clear();
    return;
  }
  if (queue_.empty()) {
    if (closing_) {
      ws_.async_close(websocket::close_code::normal,
                      [self = shared_from_this()](beast::error_code) { self->finish(); });
    }
    return;
  }
  // One write at a time, reading the queue's front frame in place: nothing
  // else removes that frame until this write completes.
  writing_ = true;
  ws_.text(true);
  ws_.async_write(asio::buffer(queue_.front()),
                  [self = shared_from_this()](beast::error_code ec, std::size_t) {
                    self->writing_ = false;
                    self->queue_.pop_front();
                    if (ec) return self->finish();
                    self->write_next();
                  });
}

void WsConnection::close() {
  asio::post(ws_.get_executor(), [self = shared_from_this()] {
    if (self->finished_ || self->closing_) return;
    self->closing_ = true;
    if (!self->writing_) self->write_next();
  });
}

void WsConnection::finish() {
  if (finished_) return;
  finished_ = true;
  // A write in flight still reads the front frame; its completion empties the
  // queue once the closed socket cancels it.
  if (!writing_) queue_.clear();
  beast::error_code ignored;
  beast::get_lowest_layer(ws_).socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  beast::get_lowest_layer(ws_).close();
  auto on_closed = std::move(on_closed_);
  on_message_ = nullptr;
  if (on_closed) on_closed(*this);
}

}  // namespace zumbra::realtime
