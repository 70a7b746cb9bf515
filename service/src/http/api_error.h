#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "http/message.h"

namespace zumbra::http {

// A failure the caller should see: a status, a pt-BR sentence and a machine
// code. Handlers throw it; the dispatcher turns it into the JSON answer.
class ApiError : public std::runtime_error {
 public:
  ApiError(int status, std::string code, std::string message)
      : std::runtime_error(message),
        status_(status),
        code_(std::move(code)),
        message_(std::move(message)) {}

  ApiError& with_header(std::string name, std::string value) {
    headers_.emplace_back(std::move(name), std::move(value));
    return *this;
  }

  int status() const { return status_; }
  const std::string& code() const { return code_; }
  const std::string& message() const { return message_; }
  const std::vector<std::pair<std::string, std::string>>& headers() const { return headers_; }

 private:
  int status_;
  std::string code_;
  std::string message_;
  std::vector<std::pair<std::string, std::string>> headers_;
};

HttpResponse error_response(const ApiError& error);

// Failures shared by every domain.
ApiError not_found_error();
ApiError method_not_allowed_error();
ApiError internal_error();
ApiError body_too_large_error();
ApiError malformed_request_error();
ApiError unauthenticated_error();
ApiError forbidden_error();

}  // namespace zumbra::http
