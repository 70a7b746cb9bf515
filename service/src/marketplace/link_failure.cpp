/*
 * Turns a marketplace failure into the console's API error, keeping its status, code and message,
 * and adds Retry-After when the failure carries a delay.
 */
#include "marketplace/link_failure.h"

#include <string>

namespace zumbra::marketplace {

http::ApiError api_error_of(const ifood::Failure& failure) {
  http::ApiError error(failure.status, failure.code, failure.message);
  if (failure.retry_after_seconds) {
    error.with_header("Retry-After", std::to_string(*failure.retry_after_seconds));
  }
  return error;
}

}  // namespace zumbra::marketplace
