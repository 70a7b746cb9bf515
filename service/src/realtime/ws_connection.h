#pragma once

#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "http/channel_endpoint.h"

namespace zumbra::realtime {

// One WebSocket carrying text frames. Its stream's executor is the
// connection's own strand: every operation runs there, so callers on any
// thread just post to it, and each pending operation holds a shared_ptr to
// the connection, which lives until the last of them completes. At most one
// write is in flight; it reads the queue's front frame in place.
class WsConnection : public std::enable_shared_from_this<WsConnection> {
 public:
  using OnAccepted = std::function<void(bool accepted)>;
  using OnMessage = std::function<void(WsConnection& from, std::string text)>;
  using OnClosed = std::function<void(WsConnection& from)>;

  WsConnection(boost::beast::tcp_stream stream, std::size_t max_message_bytes);

  void accept(http::ChannelEndpoint::UpgradeRequest upgrade, OnAccepted done);
  // Starts the read loop; `on_closed` runs once when the connection ends.
  void start_reading(OnMessage on_message, OnClosed on_closed);
  // Queues a text frame; a peer too slow to take them is dropped.
  void send(std::string text);
  // The same, except a frame identical to one still waiting is not queued
  // again: events carry no data, so one waiting says it all.
  void send_coalesced(std::string text);
  // Sends what is queued, then a close frame.
  void close();

 private:
  void enqueue(std::string text, bool coalesce);
  void read_next();
  void write_next();
  void finish();

  boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
  boost::beast::flat_buffer buffer_;
  std::deque<std::string> queue_;
  OnMessage on_message_;
  OnClosed on_closed_;
  bool writing_ = false;
  bool closing_ = false;
  bool finished_ = false;
};

}  // namespace zumbra::realtime
