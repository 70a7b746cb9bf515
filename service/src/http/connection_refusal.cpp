/*
 * Sends a refused connection a fixed 503 answer and closes it without ever parsing a request. A
 * shared Refusal object owns the socket, the response and a read buffer, and each async callback
 * holds a shared_ptr to it, so it lives until the last operation ends. The steps run in order:
 * write, half-close, drain, close.
 */
#include "http/connection_refusal.h"

#include <array>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <memory>

#include "http/api_error.h"

namespace zumbra::http {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace bhttp = beast::http;

// expires_after is set once in start, so the write and the whole drain share this single
// two-second deadline and a slow client cannot hold the socket longer.
constexpr auto kRefusalTimeout = std::chrono::seconds(2);
// The drain stops once more than 64 KiB has been read, so a client that keeps sending is cut off.
constexpr std::size_t kDrainLimit = 64 * 1024;

struct Refusal : std::enable_shared_from_this<Refusal> {
  explicit Refusal(asio::ip::tcp::socket socket) : stream(std::move(socket)) {}

  void start() {
    const HttpResponse body = error_response(
        ApiError(503, "TOO_MANY_CONNECTIONS",
                 "Muitas conexões abertas a partir deste endereço. Tente novamente em instantes."));
    response.result(static_cast<bhttp::status>(body.status));
    response.set(bhttp::field::server, "zumbra-service");
    for (const auto& [name, value] : body.headers) response.insert(name, value);
    response.set(bhttp::field::retry_after, "5");
    response.body() = body.body;
    // keep_alive(false) marks the answer Connection: close, matching the close that follows it.
    response.keep_alive(false);
    response.prepare_payload();
    stream.expires_after(kRefusalTimeout);
    bhttp::async_write(
        stream, response, [self = shared_from_this()](beast::error_code ec, std::size_t) {
          if (ec) return self->close();
          // Half-close and swallow what the client already sent, so the answer is
          // not lost to a reset caused by unread data.
          beast::error_code ignored;
          self->stream.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
          self->drain();
        });
  }

  void drain() {
    stream.async_read_some(asio::buffer(scratch),
                           [self = shared_from_this()](beast::error_code ec, std::size_t bytes) {
                             self->drained += bytes;
                             // Any error, including end of stream or the deadline passing, ends
                             // the drain and closes the socket.
                             if (ec || self->drained > kDrainLimit) return self->close();
                             self->drain();
                           });
  }

  void close() {
    beast::error_code ignored;
    stream.socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    stream.close();
  }

  beast::tcp_stream stream;
  bhttp::response<bhttp::string_body> response{bhttp::status::service_unavailable, 11};
  std::array<char, 4096> scratch{};
  std::size_t drained = 0;
};

}  // namespace

void refuse_connection(asio::ip::tcp::socket socket) {
  // make_shared is needed because start calls shared_from_this, which works only on an object
  // already owned by a shared_ptr.
  std::make_shared<Refusal>(std::move(socket))->start();
}

}  // namespace zumbra::http
