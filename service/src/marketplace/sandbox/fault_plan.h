#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "marketplace/ifood/ifood_error.h"

namespace zumbra::marketplace::sandbox {

// The iFood calls a test can make fail, one name each; kAny stands for all of them.
enum class FaultOperation {
  kMerchants,      // the list of stores the app may act for
  kMerchant,       // one store's registration and fresh status
  kStatus,         // one store's status inside the list
  kInterruptions,  // pauses: list, create, end
  kHours,          // opening hours: read and replace
  kOrderDetails,
  kReasons,       // cancellation reasons
  kCancellation,  // the cancellation request
  kTell,          // notices about an order (ready, dispatched, delivered)
  kAny,
};

std::optional<FaultOperation> fault_operation_named(std::string_view name);

// The failure the real link reports for one of its codes (IFOOD_UNAVAILABLE, …), or nothing when
// the link never reports that code.
std::optional<ifood::Failure> failure_of_code(std::string_view code, ifood::Subject subject,
                                              std::optional<int> retry_after_seconds);

struct Fault {
  std::string code;
  int times = 1;
  std::optional<int> retry_after_seconds;
};

// The failures a test asked for, each spent by the calls it hits. A fault named for the
// operation is spent before one for any operation.
class FaultPlan {
 public:
  void add(FaultOperation operation, Fault fault);
  std::optional<ifood::Failure> take(FaultOperation operation, ifood::Subject subject);

 private:
  std::map<FaultOperation, Fault> faults_;
};

}  // namespace zumbra::marketplace::sandbox
