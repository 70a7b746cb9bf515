/*
 * Sends blocking HTTP/1.1 requests with Boost.Beast over one TCP connection that is reopened
 * lazily. request() calls ensure_connected(), writes the request and parses the whole response. It
 * marks the connection closed when the server will not keep it alive, so the next request
 * reconnects and connects() grows by one. Response header names are lower-cased to match
 * ClientResponse::header lookups.
 */
#include "support/http_client.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace zumbra::testing {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace bhttp = beast::http;

// Keeps the io_context, stream and read buffer together, so a reconnect replaces all three at once
// and no buffered bytes from an earlier connection reach the next one.
struct HttpClient::Connection {
  asio::io_context ioc;
  beast::tcp_stream stream{ioc};
  beast::flat_buffer buffer;
  bool open = false;
};

HttpClient::HttpClient(std::string host, std::uint16_t port)
    : host_(std::move(host)), port_(port), connection_(std::make_unique<Connection>()) {}

HttpClient::~HttpClient() = default;

void HttpClient::ensure_connected() {
  if (connection_->open) return;
  connection_ = std::make_unique<Connection>();
  connection_->stream.connect(asio::ip::tcp::endpoint(asio::ip::make_address(host_), port_));
  connection_->open = true;
  ++connects_;
}

ClientResponse HttpClient::request(const std::string& method, const std::string& target,
                                   const std::string& body,
                                   const std::map<std::string, std::string>& headers) {
  ensure_connected();
  bhttp::request<bhttp::string_body> req(bhttp::string_to_verb(method), target, 11);
  req.set(bhttp::field::host, host_);
  // Caller headers are set after Host, so a caller-given Host replaces it.
  for (const auto& [name, value] : headers) req.set(name, value);
  if (!body.empty()) {
    // This check is case-sensitive: only the exact key "Content-Type" suppresses the JSON default.
    if (headers.find("Content-Type") == headers.end()) {
      req.set(bhttp::field::content_type, "application/json");
    }
    req.body() = body;
  }
  req.prepare_payload();
  connection_->stream.expires_after(std::chrono::seconds(30));
  bhttp::write(connection_->stream, req);

  bhttp::response_parser<bhttp::string_body> parser;
  parser.body_limit(64 * 1024 * 1024);
  // A HEAD answer carries a Content-Length but no body, so the parser must not wait for one.
  if (method == "HEAD") parser.skip(true);
  bhttp::read(connection_->stream, connection_->buffer, parser);
  auto res = parser.release();

  ClientResponse out;
  out.status = static_cast<int>(res.result_int());
  for (const auto& field : res) {
    std::string name(field.name_string());
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    out.headers[name] = std::string(field.value());
  }
  out.body = std::move(res.body());
  // After the server signals close, the next request opens a new connection.
  if (!res.keep_alive()) connection_->open = false;
  return out;
}

ClientResponse HttpClient::post_json(const std::string& target, const nlohmann::json& body,
                                     const std::map<std::string, std::string>& headers) {
  return request("POST", target, body.dump(), headers);
}

ClientResponse HttpClient::get(const std::string& target, const std::string& bearer) {
  std::map<std::string, std::string> headers;
  if (!bearer.empty()) headers["Authorization"] = "Bearer " + bearer;
  return request("GET", target, "", headers);
}

bool HttpClient::connection_open() const {
  return connection_->open;
}

}  // namespace zumbra::testing
