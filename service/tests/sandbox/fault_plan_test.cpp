// Failures a test asks the sandbox for: each code reads as the real link reports it, and each
// fault is spent by exactly the calls it names.
#include <gtest/gtest.h>

#include "marketplace/sandbox/fault_plan.h"

namespace zumbra::marketplace::sandbox {
namespace {

using ifood::Subject;

// Each link failure code maps to its HTTP status; rejected credentials read as 502 like an
// unavailable link, and a missing configuration as 503.
TEST(SandboxFaults, EachCodeIsTheLinksOwnFailure) {
  struct Case {
    const char* code;
    int status;
  };
  for (const Case& c :
       {Case{"IFOOD_UNAVAILABLE", 502}, Case{"IFOOD_RATE_LIMITED", 429},
        Case{"IFOOD_NOT_RELEASED", 403}, Case{"IFOOD_NOT_FOUND", 404}, Case{"IFOOD_REJECTED", 422},
        Case{"IFOOD_CREDENTIALS_REJECTED", 502}, Case{"IFOOD_NOT_CONFIGURED", 503}}) {
    SCOPED_TRACE(c.code);
    // The subject picks the wording of the message, as the order case below shows; no retry-after
    // is given here.
    const auto failure = failure_of_code(c.code, Subject::kMerchant, std::nullopt);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code, c.code);
    EXPECT_EQ(failure->status, c.status);
    EXPECT_FALSE(failure->message.empty());
  }
  EXPECT_EQ(failure_of_code("IFOOD_NOT_FOUND", Subject::kOrder, std::nullopt)->message,
            "O iFood não encontrou este pedido.");
  // A retry-after passed to failure_of_code is carried onto the failure unchanged.
  EXPECT_EQ(failure_of_code("IFOOD_RATE_LIMITED", Subject::kMerchant, 7)->retry_after_seconds, 7);
  // Codes outside the link's own set, and the empty string, give no failure.
  EXPECT_FALSE(failure_of_code("MARKETPLACE_NOT_LINKED", Subject::kMerchant, std::nullopt));
  EXPECT_FALSE(failure_of_code("", Subject::kMerchant, std::nullopt));
}

TEST(SandboxFaults, AFaultIsSpentByTheCallsItNames) {
  FaultPlan plan;
  // With times 2, exactly two takes for kHours yield the fault; a take for another operation
  // leaves it untouched.
  plan.add(FaultOperation::kHours, {"IFOOD_UNAVAILABLE", 2, std::nullopt});
  EXPECT_FALSE(plan.take(FaultOperation::kInterruptions, Subject::kMerchant));
  EXPECT_EQ(plan.take(FaultOperation::kHours, Subject::kMerchant)->code, "IFOOD_UNAVAILABLE");
  EXPECT_TRUE(plan.take(FaultOperation::kHours, Subject::kMerchant));
  EXPECT_FALSE(plan.take(FaultOperation::kHours, Subject::kMerchant));
}

TEST(SandboxFaults, TheNamedOperationsFaultIsSpentBeforeAnyOperations) {
  FaultPlan plan;
  // This kAny fault is added first, yet the kTell fault is taken before it. Once both are spent
  // nothing is left, so kMerchants gets no fault.
  plan.add(FaultOperation::kAny, {"IFOOD_NOT_RELEASED", 1, std::nullopt});
  plan.add(FaultOperation::kTell, {"IFOOD_RATE_LIMITED", 1, 30});
  const auto first = plan.take(FaultOperation::kTell, Subject::kOrder);
  EXPECT_EQ(first->code, "IFOOD_RATE_LIMITED");
  EXPECT_EQ(first->retry_after_seconds, 30);
  EXPECT_EQ(plan.take(FaultOperation::kTell, Subject::kOrder)->code, "IFOOD_NOT_RELEASED");
  EXPECT_FALSE(plan.take(FaultOperation::kMerchants, Subject::kMerchant));

  // Asking again replaces the fault; zero times removes it.
  plan.add(FaultOperation::kReasons, {"IFOOD_UNAVAILABLE", 5, std::nullopt});
  plan.add(FaultOperation::kReasons, {"IFOOD_UNAVAILABLE", 0, std::nullopt});
  EXPECT_FALSE(plan.take(FaultOperation::kReasons, Subject::kOrder));
}

TEST(SandboxFaults, OperationNamesReadBack) {
  // Operation names are lower-case words joined by hyphens; an unknown name such as "orders" gives
  // nothing.
  EXPECT_EQ(fault_operation_named("order-details"), FaultOperation::kOrderDetails);
  EXPECT_EQ(fault_operation_named("any"), FaultOperation::kAny);
  EXPECT_EQ(fault_operation_named("status"), FaultOperation::kStatus);
  EXPECT_FALSE(fault_operation_named("orders"));
}

}  // namespace
}  // namespace zumbra::marketplace::sandbox
