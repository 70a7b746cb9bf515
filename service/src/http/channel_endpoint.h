#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <functional>
#include <string_view>

#include "http/message.h"

namespace zumbra::http {

// A long-lived channel served on the API's own port: its requests may be
// answered later (long-polling) and a WebSocket upgrade takes the connection
// over. The session checks the Origin before handing anything here.
class ChannelEndpoint {
 public:
  using Reply = std::function<void(HttpResponse)>;
  using UpgradeRequest = boost::beast::http::request<boost::beast::http::string_body>;

  virtual ~ChannelEndpoint() = default;

  virtual bool serves(std::string_view path) const = 0;
  // `reply` is called exactly once, from any thread; `executor` runs timers.
  virtual void handle_request(const HttpRequest& request, boost::asio::any_io_executor executor,
                              Reply reply) = 0;
  virtual void accept_websocket(boost::beast::tcp_stream stream, UpgradeRequest upgrade,
                                const HttpRequest& request) = 0;
  // Shutdown: ends every open channel so the server can stop.
  virtual void close_all() = 0;
};

}  // namespace zumbra::http
