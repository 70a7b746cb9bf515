/*
 * Drives one HTTP/1.1 connection through a loop of read, dispatch, write and read again, all on
 * the socket's strand. read_next arms a fresh parser with body, header and time limits. on_read
 * sorts failures into either a silent close or a refusal, and passes everything else to the
 * dispatcher or the channel endpoint. answer builds and logs the response and writes it; on_write
 * then reads again, or drains and closes. Every async step captures shared_from_this, so the
 * session lives while an operation is pending. The flags busy_ and stopping_ let stop_when_idle
 * close idle connections without cutting off a request already under way.
 */
#include "http/session.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include "common/ids.h"
#include "http/access_log.h"
#include "http/api_error.h"
#include "http/session_registry.h"

namespace zumbra::http {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace bhttp = beast::http;

// Headers beyond 16 KiB fail the parse with a non-transport error, so the client gets the
// malformed-request refusal.
constexpr std::size_t kHeaderLimit = 16 * 1024;
constexpr auto kWriteTimeout = std::chrono::seconds(30);
// Draining is bounded in both time and bytes, so a peer that keeps sending cannot hold the
// connection open.
constexpr auto kDrainTimeout = std::chrono::seconds(2);
constexpr std::size_t kDrainLimit = 4 * 1024 * 1024;

// Lowercases ASCII letters only and leaves bytes of 0x80 and above untouched; header names are
// stored in this form.
std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Socket-level failures mean the peer is gone; anything else from the
// parser means it sent something we could not read.
bool is_transport_error(const beast::error_code& ec) {
  return ec.category() == asio::error::get_system_category() ||
         ec.category() == asio::error::get_misc_category() || ec == beast::error::timeout ||
         ec == bhttp::error::end_of_stream || ec == bhttp::error::partial_message;
}

}  // namespace

HttpSession::HttpSession(asio::ip::tcp::socket&& socket, const Dispatcher& dispatcher,
                         const ServerOptions& options, SessionRegistry& registry, AddressSlot slot,
                         ChannelEndpoint* channel)
    : stream_(std::move(socket)),
      dispatcher_(dispatcher),
      options_(options),
      registry_(registry),
      channel_(channel),
      slot_(std::move(slot)) {
  beast::error_code ec;
  const auto remote = stream_.socket().remote_endpoint(ec);
  // If the peer has already gone, client_address_ stays empty.
  if (!ec) client_address_ = remote.address().to_string();
}

HttpSession::~HttpSession() {
  // Runs when the last pending handler drops its shared_ptr. The registry may fire its on-empty
  // callback from here.
  registry_.remove(this);
}

void HttpSession::start() {
  // dispatch puts the first read on the session's strand, where every later step also runs.
  asio::dispatch(stream_.get_executor(),
                 beast::bind_front_handler(&HttpSession::read_next, shared_from_this()));
}

void HttpSession::stop_when_idle() {
  // Posted so that stopping_ and the parser state are touched only on the strand.
  asio::post(stream_.get_executor(), [self = shared_from_this()] {
    self->stopping_ = true;
    // A request whose first bytes have arrived is in flight: it is read,
    // answered and then the connection closes.
    const bool request_started =
        self->buffer_.size() > 0 || (self->parser_ && self->parser_->got_some());
    // Cancelling aborts the pending read with a system-category error, which on_read treats as a
    // transport error and closes. A busy session instead sees stopping_ in read_next after its
    // answer.
    if (!self->busy_ && !request_started) self->stream_.cancel();
  });
}

void HttpSession::read_next() {
  // busy_ is false only while the session waits for a request.
  busy_ = false;
  if (stopping_) return close();
  // A new parser for each request. buffer_ is kept, because it may already hold the bytes of a
  // pipelined next request.
  parser_.emplace();
  parser_->body_limit(options_.max_body_bytes);
  parser_->header_limit(kHeaderLimit);
  // The timeout covers the idle wait between keep-alive requests as well as the read itself.
  stream_.expires_after(options_.read_timeout);
  bhttp::async_read(stream_, buffer_, *parser_,
                    beast::bind_front_handler(&HttpSession::on_read, shared_from_this()));
}

void HttpSession::on_read(beast::error_code ec, std::size_t) {
  // Set on error paths as well, since a refusal is still written.
  busy_ = true;
  started_ = std::chrono::steady_clock::now();
  if (ec == bhttp::error::body_limit) {
    return answer_refusal(error_response(body_too_large_error()));
  }
  if (ec && is_transport_error(ec)) return close();
  if (ec) return answer_refusal(error_response(malformed_request_error()));

  // The channel is matched on the path alone, without the query string.
  if (channel_ != nullptr &&
      channel_->serves(parser_->get().target().substr(0, parser_->get().target().find('?')))) {
    return hand_to_channel(parser_->release());
  }
  // Read before release(), which moves the message out of the parser.
  const bool keep_alive = parser_->get().keep_alive();
  HttpRequest request = to_plain(parser_->release());
  HttpResponse response;
  try {
    response = dispatcher_.handle(request);
  } catch (const std::exception&) {
    response = error_response(internal_error());
  }
  // A shutdown that began while the handler ran makes this the connection's last response.
  if (!keep_alive || stopping_) response.close_connection = true;
  answer(std::move(request), std::move(response));
}

void HttpSession::hand_to_channel(Request&& message) {
  const bool upgrade = beast::websocket::is_upgrade(message);
  const bool keep_alive = message.keep_alive();
  // An upgrade is copied, because accept_websocket still needs the original Beast message.
  HttpRequest request = to_plain(upgrade ? Request(message) : std::move(message));
  const CorsPolicy& cors = dispatcher_.cors();
  // A request the CORS policy rejects goes to the dispatcher rather than to the channel.
  if (!cors.allows(request)) return answer(std::move(request), dispatcher_.handle(request));
  if (upgrade) {
    // Logged here with zero duration, because answer is never called for a handed-over connection.
    log_request(request, 101, 0);
    // The channel owns the connection from here; this session ends.
    return channel_->accept_websocket(std::move(stream_), std::move(message), request);
  }
  if (cors.is_preflight(request)) return answer(std::move(request), dispatcher_.handle(request));

  // Shared, so the channel's reference and the later callback see the same request object, however
  // long the channel takes to answer.
  auto shared_request = std::make_shared<HttpRequest>(std::move(request));
  channel_->handle_request(
      *shared_request, stream_.get_executor(),
      [self = shared_from_this(), shared_request, keep_alive](HttpResponse response) mutable {
        // The channel may call back from another thread, so the work moves back onto the session's
        // strand before any session state is touched.
        asio::post(self->stream_.get_executor(),
                   [self, shared_request, keep_alive, response = std::move(response)]() mutable {
                     self->dispatcher_.cors().decorate(*shared_request, response);
                     response.set_header("X-Request-Id", shared_request->request_id);
                     // A long poll can outlast the start of shutdown, so stopping_ is checked
                     // again here.
                     if (!keep_alive || self->stopping_) response.close_connection = true;
                     self->answer(std::move(*shared_request), std::move(response));
                   });
      });
}

void HttpSession::answer_refusal(HttpResponse response) {
  // What was read of the request still names its method and path.
  const auto& header = parser_->get();
  HttpRequest request;
  request.method = std::string(header.method_string());
  const std::string_view target = header.target();
  request.path = std::string(target.substr(0, target.find('?')));
  for (const auto& field : header) {
    request.headers.emplace(lower(field.name_string()), std::string(field.value()));
  }
  request.client_address = client_address_;
  // A fresh id, because this request never passed through to_plain.
  request.request_id = new_request_id();
  // A page on an allowed origin must be able to read the refusal too.
  dispatcher_.cors().decorate(request, response);
  response.set_header("X-Request-Id", request.request_id);
  // A refusal always ends the connection, since the rest of what the client sent cannot be trusted
  // to line up with a request boundary.
  response.close_connection = true;
  answer(std::move(request), std::move(response));
}

void HttpSession::answer(HttpRequest request, HttpResponse response) {
  auto message = std::make_shared<bhttp::response<bhttp::string_body>>(
      static_cast<bhttp::status>(response.status), 11);
  message->set(bhttp::field::server, "zumbra-service");
  for (const auto& [name, value] : response.headers) message->insert(name, value);
  message->body() = std::move(response.body);
  message->keep_alive(!response.close_connection);
  // Sets Content-Length from the body.
  message->prepare_payload();

  // For channel responses started_ dates from on_read, so the logged time includes the poll's
  // wait.
  const std::chrono::duration<double, std::milli> took =
      std::chrono::steady_clock::now() - started_;
  log_request(request, response.status, took.count());

  response_ = message;
  // A client that stops reading cannot hold the session for longer than this.
  stream_.expires_after(kWriteTimeout);
  bhttp::async_write(stream_, *message,
                     beast::bind_front_handler(&HttpSession::on_write, shared_from_this(),
                                               response.close_connection));
}

void HttpSession::on_write(bool close_after, beast::error_code ec, std::size_t) {
  // The write is finished, so the message it referenced can go.
  response_.reset();
  if (ec) return close();
  if (close_after) return drain_then_close();
  read_next();
}

void HttpSession::drain_then_close() {
  // Half-close and swallow what the peer is still sending, so our answer is
  // not lost to a reset caused by unread data.
  beast::error_code ignored;
  // Sends FIN so the client sees the response end while this side keeps reading.
  stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
  stream_.expires_after(kDrainTimeout);
  drain_more();
}

void HttpSession::drain_more() {
  stream_.async_read_some(asio::buffer(drain_buffer_),
                          [self = shared_from_this()](beast::error_code ec, std::size_t bytes) {
                            self->drained_ += bytes;
                            // Draining ends on EOF, on an error, at the timeout, or once more than
                            // 4 MiB has been read. With 4096-byte reads, at most 4 MiB plus 4096
                            // bytes are taken in.
                            if (ec || self->drained_ > kDrainLimit) return self->close();
                            self->drain_more();
                          });
}

void HttpSession::close() {
  beast::error_code ignored;
  // Errors are ignored; pending operations complete with errors and release the session.
  stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  stream_.close();
}

// Splits the target at the first '?'. For example, "/a?b=1" gives path "/a" and query "b=1"; with
// no '?', query is left as it was.
HttpRequest HttpSession::to_plain(Request&& message) const {
  HttpRequest request;
  request.method = std::string(message.method_string());
  const std::string_view target = message.target();
  const auto question = target.find('?');
  request.path = std::string(target.substr(0, question));
  if (question != std::string_view::npos) request.query = std::string(target.substr(question + 1));
  for (const auto& field : message) {
    request.headers.emplace(lower(field.name_string()), std::string(field.value()));
  }
  request.body = std::move(message.body());
  request.client_address = client_address_;
  request.request_id = new_request_id();
  return request;
}

}  // namespace zumbra::http
