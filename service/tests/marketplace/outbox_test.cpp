// The outbox on both engines, against a scripted marketplace: changes wait while the marketplace
// is down and each reaches it once, in the order of its order's changes, from any number of
// senders; refusals for good undo what they reported; a clock is moved by hand.
#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "common/clock.h"
#include "marketplace/order_intake.h"
#include "marketplace/outbox/outbox.h"
#include "marketplace/outbox/outbox_rules.h"
#include "marketplace/outbox/outbox_sender.h"
#include "marketplace/scripted_link.h"
#include "shifts/shift_repository.h"
#include "storage/migrations.h"
#include "stores/store_repository.h"
#include "support/engine_database.h"
#include "support/test_store.h"

namespace zumbra::marketplace {
namespace {

using marketplace_testing::ScriptedLink;
using outbox::Delivery;
using outbox::OutboxSender;
using testing::Engine;

// Records every publish under a mutex, because senders running on several threads may publish at
// the same time. events() returns a copy taken under the lock.
class Announced : public realtime::Publisher {
 public:
  void publish(const std::string& store_id, realtime::Event event) override {
    const std::lock_guard lock(mutex_);
    events_.emplace_back(store_id, event);
  }
  std::vector<std::pair<std::string, realtime::Event>> events() {
    const std::lock_guard lock(mutex_);
    return events_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::pair<std::string, realtime::Event>> events_;
};

// A transient failure: it is not final, so the notice stays pending and is retried.
const ifood::Failure kUnavailable{502, "IFOOD_UNAVAILABLE", "O iFood não respondeu.", std::nullopt};
// A final refusal: the notice is marked FAILED, and for a ready notice the ready mark is undone.
const ifood::Failure kRejected{422, "IFOOD_REJECTED", "O iFood recusou a solicitação.",
                               std::nullopt};
// Each sender holds a claimed notice for this long. Tests move now_ past it to let another sender
// take the notice over.
constexpr std::chrono::milliseconds kLease{30'000};

class OutboxTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    // An engine that cannot be opened here skips the test instead of failing it.
    db_ = engines_.open(GetParam());
    if (!db_) GTEST_SKIP() << engines_.skip_reason();
    storage::apply_migrations(*db_, storage::all_migrations(), 1'000);
    store_id_ = testing::add_test_store(*db_, "Pizzaria Centro");
    // The shift is opened first because intake holds an order when no shift is open (kNoShift, as
    // release_sweep_test shows), and these orders must enter the shift.
    shift_id_ = shifts::ShiftRepository(*db_).open(store_id_, now_epoch_ms()).id;
  }

  std::unique_ptr<OutboxSender> sender(storage::Database& db, const std::string& instance) {
    // The sender reads time from now_ instead of the wall clock. The injected sleep adds the wait
    // to now_, so retries and waits inside a delivery move test time and never block. The instance
    // name is what tells the senders' leases apart.
    return std::make_unique<OutboxSender>(
        db, link_, announced_, instance, kLease, [this] { return now_.load(); },
        [this](std::chrono::milliseconds wait) { now_ += wait.count(); });
  }

  // An iFood order of the shift; returns its shift order id.
  std::string ifood_order(const std::string& external_id,
                          const std::string& fulfillment = "OWN_DELIVERY") {
    const stores::StoreRepository stores(*db_);
    MarketplaceOrder order;
    order.external_id = external_id;
    order.fulfillment = fulfillment;
    order.street_name = "Rua das Flores";
    order.street_number = "10";
    order.neighborhood = "Centro";
    order.created_at = now_;
    order.confirmed_at = now_;
    // The order goes through the same intake the marketplace feed uses, created and confirmed at
    // the test clock's now_.
    const auto received = OrderIntake(*db_, stores, announced_).receive(store_id_, order);
    EXPECT_TRUE(received.order_id) << external_id;
    return received.order_id.value_or("");
  }

  // Returns "" (and records a failure) when no notice is written, for example for a
  // non-marketplace order or when the same notice is already waiting.
  std::string enqueue(const std::string& order_id, Notice notice) {
    const auto id = outbox::enqueue_for_order(*db_, order_id, notice, now_);
    EXPECT_TRUE(id);
    return id.value_or("");
  }

  std::string state_of(const std::string& outbox_id) {
    return db_->query_one("SELECT state FROM marketplace_outbox WHERE id = ?", {outbox_id})
        ->text(0);
  }

  // Counts pending rows across all orders, not just one.
  std::int64_t pending() {
    return db_->query_one("SELECT COUNT(*) FROM marketplace_outbox WHERE state = 'PENDING'")
        ->integer(0);
  }

  void advance(std::int64_t ms) { now_ += ms; }

  testing::EngineDatabase engines_;
  std::unique_ptr<storage::Database> db_;
  std::string store_id_;
  std::string shift_id_;
  ScriptedLink link_;
  Announced announced_;
  // Atomic because sender threads read it and advance it through the injected sleep while the test
  // thread also moves it. It starts at wall-clock time.
  std::atomic<std::int64_t> now_{now_epoch_ms()};
};

TEST_P(OutboxTest, ChangesWaitWhileTheMarketplaceIsDownAndEachArrivesOnceInItsOrdersOrder) {
  std::vector<std::string> externals;
  // Three orders, each with DISPATCHED and then DELIVERED enqueued 10 ms apart, giving six
  // notices.
  for (int i = 0; i < 3; ++i) {
    const std::string external = "ifood-" + std::to_string(i);
    externals.push_back(external);
    const std::string order = ifood_order(external);
    enqueue(order, Notice::kDispatched);
    advance(10);
    enqueue(order, Notice::kDelivered);
    advance(10);
  }
  auto outbox = sender(*db_, "instance-1");
  link_.fail_with(kUnavailable);
  for (int pass = 0; pass < 5; ++pass) {
    // Only the first notice of each order is tried: the later one waits behind it.
    EXPECT_EQ(outbox->pass(), 3) << "pass " << pass;
    // The failed try set the next one for later, so an immediate second pass finds nothing due.
    EXPECT_EQ(outbox->pass(), 0) << "nothing is due before its next try";
    // After pass k each first notice has k+1 attempts. For example, after pass 0 there is 1
    // attempt, so the clock moves 5,000 ms, which is just enough to make it due again.
    advance(outbox::retry_delay_ms(pass + 1, std::nullopt));
  }
  EXPECT_TRUE(link_.told().empty());
  EXPECT_EQ(pending(), 6);

  link_.fail_with(std::nullopt);
  // With the link healthy, a single pass sends all six: each DISPATCHED, and then the DELIVERED it
  // was holding back.
  EXPECT_EQ(outbox->pass(), 6);
  EXPECT_EQ(pending(), 0);
  EXPECT_EQ(outbox->pass(), 0);

  std::map<std::string, std::vector<Notice>> by_order;
  for (const auto& told : link_.told()) {
    EXPECT_EQ(told.store_id, store_id_);
    by_order[told.external_id].push_back(told.notice);
  }
  ASSERT_EQ(by_order.size(), 3u);
  for (const std::string& external : externals) {
    EXPECT_EQ(by_order[external], (std::vector<Notice>{Notice::kDispatched, Notice::kDelivered}))
        << external;
  }
  const auto attempts = db_->query_one(
      "SELECT MIN(attempts), MAX(attempts) FROM marketplace_outbox WHERE notice = 'DISPATCHED'");
  // Five failed passes plus the successful one make 6 attempts on every DISPATCHED row.
  EXPECT_EQ(attempts->integer(0), 6);
  EXPECT_EQ(attempts->integer(1), 6);
  // A sent row is finished and no longer leased.
  EXPECT_EQ(db_->query_one("SELECT COUNT(*) FROM marketplace_outbox WHERE state = 'SENT'"
                           " AND finished_at IS NOT NULL AND lease_until IS NULL")
                ->integer(0),
            6);
}

TEST_P(OutboxTest, SendersOfSeveralInstancesTellEachChangeOnce) {
  // Twelve orders with two notices each make 24 notices in all.
  for (int i = 0; i < 12; ++i) {
    const std::string order = ifood_order("ifood-" + std::to_string(i));
    enqueue(order, Notice::kDispatched);
    enqueue(order, Notice::kDelivered);
  }
  // A second connection plays the part of a second instance sharing the same database.
  auto second_db = engines_.open(GetParam());
  ASSERT_TRUE(second_db);
  auto first = sender(*db_, "instance-1");
  auto second = sender(*second_db, "instance-2");
  // The clock never moves and the link never fails, so everything is due from the start. The two
  // senders race only for claims, over 3 rounds of 4 passes each.
  for (int round = 0; round < 3; ++round) {
    std::vector<std::thread> threads;
    for (OutboxSender* outbox : {first.get(), second.get()}) {
      threads.emplace_back([outbox] {
        for (int pass = 0; pass < 4; ++pass) outbox->pass();
      });
    }
    for (auto& thread : threads) thread.join();
  }
  EXPECT_EQ(pending(), 0);
  std::map<std::pair<std::string, Notice>, int> times;
  std::map<std::string, std::vector<Notice>> by_order;
  for (const auto& told : link_.told()) {
    ++times[{told.external_id, told.notice}];
    by_order[told.external_id].push_back(told.notice);
  }
  // Exactly 24 distinct pairs, each told once, so the race produced neither a duplicate nor a
  // loss.
  EXPECT_EQ(times.size(), 24u);
  for (const auto& [notice, count] : times) EXPECT_EQ(count, 1) << notice.first;
  for (const auto& [order, notices] : by_order) {
    EXPECT_EQ(notices, (std::vector<Notice>{Notice::kDispatched, Notice::kDelivered})) << order;
  }
}

TEST_P(OutboxTest, ASenderThatHeldANoticeTooLongLosesItAndCannotFinishIt) {
  const std::string id = enqueue(ifood_order("ifood-1"), Notice::kDispatched);
  auto crashed = sender(*db_, "instance-1");
  auto other = sender(*db_, "instance-2");
  // A claim leases the notice to this sender without telling the marketplace yet.
  const auto claimed = crashed->claim_due();
  ASSERT_EQ(claimed.size(), 1u);
  EXPECT_TRUE(other->claim_due().empty()) << "taken while its lease runs";

  // One millisecond past the lease, the claim is open to another sender.
  advance(kLease.count() + 1);
  const auto taken_over = other->claim_due();
  ASSERT_EQ(taken_over.size(), 1u);
  // The first sender wakes up late: it neither tells nor marks anything.
  EXPECT_EQ(crashed->deliver(claimed[0]).delivery, Delivery::kPending);
  EXPECT_TRUE(link_.told().empty());
  EXPECT_EQ(state_of(id), "PENDING");

  EXPECT_EQ(other->deliver(taken_over[0]).delivery, Delivery::kSent);
  // Even after the row is SENT, the stale claim still answers kPending, and the link was told only
  // once.
  EXPECT_EQ(crashed->deliver(claimed[0]).delivery, Delivery::kPending);
  EXPECT_EQ(link_.told().size(), 1u);
  EXPECT_EQ(state_of(id), "SENT");
}

TEST_P(OutboxTest, AReadyNoticeRefusedForGoodUndoesTheReadyMark) {
  const std::string order = ifood_order("ifood-1", "PICKUP");
  // The ready mark is set directly, as the ready request would set it, so the test can show that a
  // final refusal clears it again.
  db_->execute("UPDATE orders SET ifood_ready_at = ? WHERE id = ?", {now_.load(), order});
  const std::string id = enqueue(order, Notice::kReadyForPickup);
  link_.fail_with(kRejected);
  auto outbox = sender(*db_, "instance-1");
  EXPECT_EQ(outbox->pass(), 1);
  EXPECT_EQ(state_of(id), "FAILED");
  EXPECT_TRUE(
      db_->query_one("SELECT ifood_ready_at FROM orders WHERE id = ?", {order})->is_null(0));
  const auto failed =
      db_->query_one("SELECT last_code, attempts FROM marketplace_outbox WHERE id = ?", {id});
  EXPECT_EQ(failed->text(0), "IFOOD_REJECTED");
  EXPECT_EQ(failed->integer(1), 1);
  const auto events = announced_.events();
  ASSERT_FALSE(events.empty());
  // The last event is a dashboard update for this store, since the ready mark it shows was
  // removed.
  EXPECT_EQ(events.back(), std::make_pair(store_id_, realtime::Event::DashboardUpdated));
  EXPECT_EQ(outbox->pass(), 0) << "a failed notice is not tried again";

  // A dispatch refused for good stays refused: the order did leave.
  const std::string own = ifood_order("ifood-2");
  const std::string dispatched = enqueue(own, Notice::kDispatched);
  EXPECT_EQ(outbox->pass(), 1);
  EXPECT_EQ(state_of(dispatched), "FAILED");
  // The dispatch failure leaves the order row as it was. This order was never routed, so its
  // status stays PENDING.
  EXPECT_EQ(db_->query_one("SELECT status FROM orders WHERE id = ?", {own})->text(0), "PENDING");
}

TEST_P(OutboxTest, ARateLimitIsWaitedOutAndAFailedNoticeNoLongerHoldsTheNextOneBack) {
  const std::string order = ifood_order("ifood-1");
  const std::string first = enqueue(order, Notice::kDispatched);
  const std::string second = enqueue(order, Notice::kDelivered);
  // The 429 carries a retry_after of 120 seconds. After 1 attempt the usual wait would be 5,000
  // ms, but retry_delay_ms takes the larger 120,000.
  link_.fail_with(ifood::Failure{429, "IFOOD_RATE_LIMITED", "Muitas consultas.", 120});
  auto outbox = sender(*db_, "instance-1");
  EXPECT_EQ(outbox->pass(), 1);
  link_.fail_with(std::nullopt);
  // The clock is now 60,000 ms in, which is still under 120,000, so nothing is due.
  advance(60'000);  // past the usual first wait, not past iFood's
  EXPECT_EQ(outbox->pass(), 0);
  // That brings the total to 120,001 ms, past the wait, so the held DISPATCHED and the DELIVERED
  // queued behind it both go in one pass.
  advance(60'001);
  EXPECT_EQ(outbox->pass(), 2);
  EXPECT_EQ(state_of(first), "SENT");
  EXPECT_EQ(state_of(second), "SENT");

  // An earlier notice refused for good lets the later ones go.
  const std::string other = ifood_order("ifood-2");
  const std::string refused = enqueue(other, Notice::kDispatched);
  const std::string after = enqueue(other, Notice::kDelivered);
  link_.fail_with(kRejected);
  // A FAILED row no longer blocks its successor, so both notices of ifood-2 are tried in the same
  // pass.
  EXPECT_EQ(outbox->pass(), 2);  // both tried, both refused
  EXPECT_EQ(state_of(refused), "FAILED");
  EXPECT_EQ(state_of(after), "FAILED");
}

TEST_P(OutboxTest, ANoticeTheMarketplaceCannotHearIsSkippedNeverTold) {
  // The link declares that it cannot carry DELIVERED, so such a notice is settled as SKIPPED
  // without any call (attempts stays 0).
  link_.refuse_to_carry(Notice::kDelivered);
  const std::string order = ifood_order("ifood-1");
  const std::string delivered = enqueue(order, Notice::kDelivered);
  auto outbox = sender(*db_, "instance-1");
  EXPECT_EQ(outbox->pass(), 1);
  EXPECT_EQ(state_of(delivered), "SKIPPED");
  EXPECT_EQ(link_.attempts(), 0);
  // Already settled: the same notice is not written again.
  EXPECT_EQ(outbox::enqueue_for_order(*db_, order, Notice::kDelivered, now_), std::nullopt);
}

TEST_P(OutboxTest, ANoticeUndeliveredForADayIsGivenUp) {
  const std::string id = enqueue(ifood_order("ifood-1"), Notice::kDispatched);
  link_.fail_with(kUnavailable);
  auto outbox = sender(*db_, "instance-1");
  EXPECT_EQ(outbox->pass(), 1);
  // Past the give-up limit, counted from when the notice was written, the pass settles the row as
  // expired instead of trying again.
  advance(outbox::kGiveUpAfterMs + 1);
  EXPECT_EQ(outbox->pass(), 1);
  EXPECT_EQ(link_.attempts(), 1) << "given up without another try";
  EXPECT_EQ(state_of(id), "FAILED");
  EXPECT_EQ(db_->query_one("SELECT last_code FROM marketplace_outbox WHERE id = ?", {id})->text(0),
            "OUTBOX_EXPIRED");
}

TEST_P(OutboxTest, OnlyMarketplaceOrdersGetNoticesNumberedInTheOrderOfTheirChanges) {
  const std::string order = ifood_order("ifood-1");
  // A MANUAL order is written straight into the table, as a phone order would be.
  db_->execute(
      "INSERT INTO orders (id, store_id, shift_id, source, status, created_at)"
      " VALUES ('manual-1', ?, ?, 'MANUAL', 'PENDING', 1)",
      {store_id_, shift_id_});
  EXPECT_EQ(outbox::enqueue_for_order(*db_, "manual-1", Notice::kDelivered, now_), std::nullopt);
  EXPECT_EQ(outbox::enqueue_for_order(*db_, "unknown", Notice::kDelivered, now_), std::nullopt);

  // The manual id is dropped and the duplicated id is written only once, so one row results.
  const auto added =
      outbox::enqueue_for_orders(*db_, {"manual-1", order, order}, Notice::kDispatched, now_);
  EXPECT_EQ(added.size(), 1u) << "a notice waiting is not written twice";
  enqueue(order, Notice::kDelivered);
  const auto rows = db_->query(
      "SELECT seq, notice, external_order_id, store_id FROM marketplace_outbox ORDER BY seq");
  ASSERT_EQ(rows.size(), 2u);
  // seq starts at 1 in a fresh database and follows the enqueue order. Each row copies the
  // external order id and the store id from its order.
  EXPECT_EQ(rows[0].integer(0), 1);
  EXPECT_EQ(rows[0].text(1), "DISPATCHED");
  EXPECT_EQ(rows[0].text(2), "ifood-1");
  EXPECT_EQ(rows[0].text(3), store_id_);
  EXPECT_EQ(rows[1].integer(0), 2);
  EXPECT_EQ(rows[1].text(1), "DELIVERED");
}

TEST_P(OutboxTest, DeliveringNowAnswersWhatTheMarketplaceSaid) {
  auto outbox = sender(*db_, "instance-1");
  const std::string sent = enqueue(ifood_order("ifood-1", "PICKUP"), Notice::kReadyForPickup);
  // A deadline 20 s on the test clock. Asking again for a notice already sent answers kSent
  // without telling the marketplace twice.
  EXPECT_EQ(outbox->deliver_now(sent, now_ + 20'000).delivery, Delivery::kSent);
  EXPECT_EQ(outbox->deliver_now(sent, now_ + 20'000).delivery, Delivery::kSent);

  link_.fail_with(kUnavailable);
  const std::string kept = enqueue(ifood_order("ifood-2", "PICKUP"), Notice::kReadyForPickup);
  // A transient failure comes back with its failure, and the row stays PENDING for the regular
  // passes.
  const auto pending = outbox->deliver_now(kept, now_ + 20'000);
  EXPECT_EQ(pending.delivery, Delivery::kPending);
  ASSERT_TRUE(pending.failure);
  EXPECT_EQ(pending.failure->code, "IFOOD_UNAVAILABLE");
  EXPECT_EQ(state_of(kept), "PENDING");

  link_.fail_with(kRejected);
  const std::string refused = enqueue(ifood_order("ifood-3", "PICKUP"), Notice::kReadyForPickup);
  const auto failed = outbox->deliver_now(refused, now_ + 20'000);
  EXPECT_EQ(failed.delivery, Delivery::kFailed);
  EXPECT_EQ(failed.failure->code, "IFOOD_REJECTED");
  // A repeated request for a FAILED notice reports the stored code again.
  EXPECT_EQ(outbox->deliver_now(refused, now_ + 20'000).failure->code, "IFOOD_REJECTED");

  // Another sender is delivering it: wait for that one, up to the deadline.
  link_.fail_with(std::nullopt);
  const std::string busy = enqueue(ifood_order("ifood-4", "PICKUP"), Notice::kReadyForPickup);
  auto other = sender(*db_, "instance-2");
  ASSERT_EQ(other->claim_due().size(), 1u);
  // The notice is leased by the other sender, so deliver_now waits. The injected sleep advances
  // now_ past the 1,000 ms deadline, and the call gives up as kPending.
  EXPECT_EQ(outbox->deliver_now(busy, now_ + 1'000).delivery, Delivery::kPending);
  // ifood-2 and ifood-3 were never told, and ifood-4 is held by the other sender, so only ifood-1
  // was told.
  EXPECT_EQ(link_.told().size(), 1u) << "only the first one was told";
}

INSTANTIATE_TEST_SUITE_P(Engines, OutboxTest, ::testing::Values(Engine::kSqlite, Engine::kPostgres),
                         testing::engine_label);

TEST(OutboxRules, RetriesBackOffToFiveMinutesAndHonourRetryAfter) {
  struct Case {
    int attempts;
    std::optional<int> retry_after;
    std::int64_t delay_ms;
  };
  // Without retry_after, the wait starts at 5,000 ms and doubles per attempt, reaching the 300,000
  // ms cap at 7 attempts, where 5,000 × 2^6 = 320,000 would be the uncapped value. retry_after is
  // in seconds and wins only when it is longer: {3, 5} stays at 20,000, {8, 900} goes past the cap
  // to 900,000, and 0 changes nothing.
  for (const Case& c : std::vector<Case>{{1, std::nullopt, 5'000},
                                         {2, std::nullopt, 10'000},
                                         {3, std::nullopt, 20'000},
                                         {7, std::nullopt, 300'000},
                                         {8, std::nullopt, 300'000},
                                         {1000, std::nullopt, 300'000},
                                         {1, 30, 30'000},
                                         {3, 5, 20'000},
                                         {8, 900, 900'000},
                                         {1, 0, 5'000}}) {
    EXPECT_EQ(outbox::retry_delay_ms(c.attempts, c.retry_after), c.delay_ms)
        << c.attempts << " attempts";
  }
}

TEST(OutboxRules, OnlyRefusalsThatCannotChangeAreFinal) {
  for (const std::string code : {"IFOOD_REJECTED", "IFOOD_NOT_FOUND"}) {
    EXPECT_TRUE(outbox::is_final({422, code, "", std::nullopt})) << code;
  }
  for (const std::string code :
       {"IFOOD_UNAVAILABLE", "IFOOD_RATE_LIMITED", "IFOOD_CREDENTIALS_REJECTED",
        "IFOOD_NOT_CONFIGURED", "IFOOD_NOT_RELEASED"}) {
    EXPECT_FALSE(outbox::is_final({502, code, "", std::nullopt})) << code;
  }
  // Being exactly at the limit does not give up; one millisecond past it does.
  EXPECT_FALSE(outbox::gives_up(0, outbox::kGiveUpAfterMs));
  EXPECT_TRUE(outbox::gives_up(0, outbox::kGiveUpAfterMs + 1));
}

TEST(OutboxRules, ALeaseOutlastsTheSlowestDelivery) {
  ifood::IfoodSettings settings;
  // Four attempts of 15 s, waits of 0.5 + 1 + 2 s, a minute of Retry-After, 30 s of margin.
  EXPECT_EQ(outbox::lease_length(settings),
            std::chrono::milliseconds(60'000 + 3'500 + 60'000 + 30'000));
  // With one attempt of 1 s there are no waits between attempts, but the Retry-After minute and
  // the 30 s margin still count.
  settings.request_timeout = std::chrono::milliseconds(1'000);
  settings.backoff.attempts = 1;
  EXPECT_EQ(outbox::lease_length(settings), std::chrono::milliseconds(1'000 + 60'000 + 30'000));
}

}  // namespace
}  // namespace zumbra::marketplace
