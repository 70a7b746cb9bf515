#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace zumbra::marketplace::ifood {

// What an iFood request was about, so that "not found" names the right thing.
enum class Subject { kToken, kEvents, kMerchant, kOrder, kInterruption };

// How an exchange with iFood ended when it did not succeed.
struct Outcome {
  int http_status = 0;  // 0: no answer at all (refused, reset, timed out)
  bool timed_out = false;
  bool unreadable = false;  // a 2xx answer whose body could not be read
  bool not_configured = false;
  bool credentials_rejected = false;  // the token request itself was refused
};

// The failure the service shows: its HTTP status, machine code and pt-BR sentence.
struct Failure {
  int status = 502;
  std::string code;
  std::string message;
  std::optional<int> retry_after_seconds;  // only for a rate limit

  bool operator==(const Failure&) const = default;
};

// One table from every way an iFood exchange can fail to what the console reads.
Failure failure_for(const Outcome& outcome, Subject subject,
                    std::optional<int> retry_after_seconds = std::nullopt);

// Thrown by the client; carries the mapped failure. what() is the code, never a secret.
class IfoodError : public std::runtime_error {
 public:
  explicit IfoodError(Failure failure)
      : std::runtime_error(failure.code), failure_(std::move(failure)) {}
  const Failure& failure() const { return failure_; }

 private:
  Failure failure_;
};

}  // namespace zumbra::marketplace::ifood
