/*
 * Declares the test HTTP client and the response it returns. The client keeps its Boost connection
 * state behind a forward-declared Connection, so users of this header need no Boost includes.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace zumbra::testing {

struct ClientResponse {
  int status = 0;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;

  // Throws nlohmann's parse error when the body is not JSON, for example when it is empty.
  nlohmann::json json() const { return nlohmann::json::parse(body); }
  // Expects a lower-case name, because stored names are lower-cased. A missing header and an empty
  // one both give an empty string.
  std::string header(const std::string& lower_name) const {
    auto it = headers.find(lower_name);
    return it == headers.end() ? "" : it->second;
  }
};

// A blocking HTTP/1.1 client over one keep-alive connection.
class HttpClient {
 public:
  HttpClient(std::string host, std::uint16_t port);
  ~HttpClient();

  ClientResponse request(const std::string& method, const std::string& target,
                         const std::string& body = "",
                         const std::map<std::string, std::string>& headers = {});
  ClientResponse post_json(const std::string& target, const nlohmann::json& body,
                           const std::map<std::string, std::string>& headers = {});
  ClientResponse get(const std::string& target, const std::string& bearer = "");

  // True while the server keeps the connection open after the last answer.
  bool connection_open() const;
  std::uint64_t connects() const { return connects_; }

 private:
  struct Connection;
  void ensure_connected();

  std::string host_;
  std::uint16_t port_;
  std::unique_ptr<Connection> connection_;
  std::uint64_t connects_ = 0;
};

}  // namespace zumbra::testing
