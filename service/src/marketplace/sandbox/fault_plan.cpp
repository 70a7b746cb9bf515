/*
 * Turns a test's request for failures into the failures the iFood link would report. Operation
 * names map to FaultOperation through a fixed table. Error codes map to an iFood outcome, which
 * failure_for turns into a Failure. FaultPlan keeps at most one fault per operation. take looks
 * first for the operation's own fault and then for kAny, and counts the remaining times down until
 * the fault is erased.
 */
#include "marketplace/sandbox/fault_plan.h"

#include <array>
#include <utility>

namespace zumbra::marketplace::sandbox {
namespace {

// Searched linearly by fault_operation_named: ten names, one per FaultOperation, with "any"
// standing for kAny.
constexpr std::array<std::pair<std::string_view, FaultOperation>, 10> kOperationNames{{
    {"merchants", FaultOperation::kMerchants},
    {"merchant", FaultOperation::kMerchant},
    {"status", FaultOperation::kStatus},
    {"interruptions", FaultOperation::kInterruptions},
    {"hours", FaultOperation::kHours},
    {"order-details", FaultOperation::kOrderDetails},
    {"reasons", FaultOperation::kReasons},
    {"cancellation", FaultOperation::kCancellation},
    {"tell", FaultOperation::kTell},
    {"any", FaultOperation::kAny},
}};

// How iFood's side would have to answer for the link to report each code.
std::optional<ifood::Outcome> outcome_of_code(std::string_view code) {
  if (code == "IFOOD_NOT_CONFIGURED") return ifood::Outcome{.not_configured = true};
  if (code == "IFOOD_CREDENTIALS_REJECTED") return ifood::Outcome{.credentials_rejected = true};
  if (code == "IFOOD_UNAVAILABLE") return ifood::Outcome{.http_status = 503};
  if (code == "IFOOD_RATE_LIMITED") return ifood::Outcome{.http_status = 429};
  if (code == "IFOOD_NOT_RELEASED") return ifood::Outcome{.http_status = 403};
  if (code == "IFOOD_NOT_FOUND") return ifood::Outcome{.http_status = 404};
  if (code == "IFOOD_REJECTED") return ifood::Outcome{.http_status = 422};
  return std::nullopt;
}

}  // namespace

// The comparison is exact, so case and spacing must already match; an unknown or empty name gives
// nothing.
std::optional<FaultOperation> fault_operation_named(std::string_view name) {
  for (const auto& [known, operation] : kOperationNames) {
    if (known == name) return operation;
  }
  return std::nullopt;
}

std::optional<ifood::Failure> failure_of_code(std::string_view code, ifood::Subject subject,
                                              std::optional<int> retry_after_seconds) {
  const auto outcome = outcome_of_code(code);
  if (!outcome) return std::nullopt;
  return ifood::failure_for(*outcome, subject, retry_after_seconds);
}

// A second add for the same operation replaces the first. Times of zero or less clears the
// operation's fault instead, which is how a test withdraws one.
void FaultPlan::add(FaultOperation operation, Fault fault) {
  if (fault.times <= 0) {
    faults_.erase(operation);
  } else {
    faults_[operation] = std::move(fault);
  }
}

std::optional<ifood::Failure> FaultPlan::take(FaultOperation operation, ifood::Subject subject) {
  auto found = faults_.find(operation);
  if (found == faults_.end()) found = faults_.find(FaultOperation::kAny);
  if (found == faults_.end()) return std::nullopt;
  auto failure = failure_of_code(found->second.code, subject, found->second.retry_after_seconds);
  // The count drops after the failure is built, so a fault with times 2 answers two calls and is
  // erased on the second.
  if (--found->second.times <= 0) faults_.erase(found);
  return failure;
}

}  // namespace zumbra::marketplace::sandbox
