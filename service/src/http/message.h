#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

// Plain request and response values: everything past the socket works on
// these, so routing and handlers never depend on the wire library.
namespace zumbra::http {

struct HttpRequest {
  std::string method;  // upper case, as sent
  std::string path;    // without the query
  std::string query;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
  std::string client_address;
  std::string request_id;

  const std::string* header(const std::string& lower_name) const {
    auto it = headers.find(lower_name);
    return it == headers.end() ? nullptr : &it->second;
  }
};

struct HttpResponse {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // Set when the connection must not be reused after this answer.
  bool close_connection = false;

  void set_header(std::string name, std::string value) {
    headers.emplace_back(std::move(name), std::move(value));
  }
};

}  // namespace zumbra::http
