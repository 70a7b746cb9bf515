// The polling lease on both engines: one instance polls at a time, it keeps the work while it
// renews, and another takes over once the lease runs out.
#include <gtest/gtest.h>

#include "marketplace/ifood_link/polling.h"
#include "marketplace/ifood_link/service_lease.h"
#include "storage/migrations.h"
#include "support/engine_database.h"

namespace zumbra::marketplace::ifood_link {
namespace {

using testing::Engine;

constexpr std::int64_t kNow = 1'797'422'400'000;
constexpr std::int64_t kLength = IfoodPolling::kLeaseMs;
constexpr const char* kLease = IfoodPolling::kLeaseName;

class PollingLeaseTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    first_ = engines_.open(GetParam());
    if (!first_) GTEST_SKIP() << engines_.skip_reason();
    storage::apply_migrations(*first_, storage::all_migrations(), kNow);
    second_ = engines_.open(GetParam());
  }

  testing::EngineDatabase engines_;
  std::unique_ptr<storage::Database> first_;
  std::unique_ptr<storage::Database> second_;
};

TEST_P(PollingLeaseTest, OneInstanceHoldsTheLeaseUntilItStopsRenewing) {
  EXPECT_TRUE(hold_lease(*first_, kLease, "instance-a", kNow, kLength));
  EXPECT_FALSE(hold_lease(*second_, kLease, "instance-b", kNow + 1'000, kLength));
  // Renewed within its time, it stays with the first.
  EXPECT_TRUE(hold_lease(*first_, kLease, "instance-a", kNow + 60'000, kLength));
  EXPECT_FALSE(hold_lease(*second_, kLease, "instance-b", kNow + 60'000 + kLength - 1, kLength));
  // Not renewed: once it runs out the second takes over, and the first no longer has it.
  EXPECT_TRUE(hold_lease(*second_, kLease, "instance-b", kNow + 60'000 + kLength + 1, kLength));
  EXPECT_FALSE(hold_lease(*first_, kLease, "instance-a", kNow + 60'000 + kLength + 2, kLength));
}

TEST_P(PollingLeaseTest, AnUnknownLeaseIsNeverHeld) {
  EXPECT_FALSE(hold_lease(*first_, "no-such-work", "instance-a", kNow, kLength));
}

INSTANTIATE_TEST_SUITE_P(Engines, PollingLeaseTest,
                         ::testing::Values(Engine::kSqlite, Engine::kPostgres),
                         testing::engine_label);

}  // namespace
}  // namespace zumbra::marketplace::ifood_link
