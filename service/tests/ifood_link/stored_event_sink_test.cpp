// Polled iFood events kept in storage and applied to their orders, on both engines: against the
// local stand-in of iFood's API through the real poller, so acknowledgement after saving, a
// crash between the two, events before their order, late events and a second instance are the
// real paths.
#include <gtest/gtest.h>

#include <mutex>
#include <utility>

#include "ifood/fake_ifood_api.h"
#include "ifood/ifood_test_client.h"
#include "ifood_link/ifood_orders.h"
#include "marketplace/ifood/event_poller.h"
#include "marketplace/ifood_link/stored_event_sink.h"
#include "marketplace/merchant_links.h"
#include "shifts/shift_repository.h"
#include "storage/migrations.h"
#include "stores/store_repository.h"
#include "support/engine_database.h"
#include "support/test_store.h"

namespace zumbra::marketplace::ifood_link {
namespace {

using nlohmann::json;
using testing::Engine;
using testing::FakeIfoodApi;
using testing::ifood_order;
using testing::IfoodTestClient;

constexpr std::int64_t kNow = 1'797'422'400'000;  // 2026-12-16 12:00 UTC

// Records each announcement together with its store. publish and take both lock mutex_, and take
// empties the list, so each check sees only what was announced since the last take.
class AnnouncedEvents : public realtime::Publisher {
 public:
  void publish(const std::string& store_id, realtime::Event event) override {
    const std::lock_guard lock(mutex_);
    events_.emplace_back(store_id, event);
  }
  std::vector<std::pair<std::string, realtime::Event>> take() {
    const std::lock_guard lock(mutex_);
    return std::exchange(events_, {});
  }

 private:
  std::mutex mutex_;
  std::vector<std::pair<std::string, realtime::Event>> events_;
};

// Builds one polled event. code is the short form from kShort, and a code missing from kShort,
// such as PREPARATION_STARTED, is sent as the full code. merchantId is always m-centro, and tests
// overwrite it for other stores.
json event(const std::string& id, const std::string& full_code, const std::string& order_id,
           const std::string& created_at, json metadata = json::object()) {
  static const std::map<std::string, std::string> kShort = {
      {"PLACED", "PLC"},
      {"CONFIRMED", "CFM"},
      {"CANCELLED", "CAN"},
      {"CONCLUDED", "CON"},
      {"READY_TO_PICKUP", "RTP"},
      {"DISPATCHED", "DSP"},
      {"HANDSHAKE_DISPUTE", "HSD"},
      {"HANDSHAKE_SETTLEMENT", "HSS"},
      {"CANCELLATION_REQUEST_FAILED", "CARF"}};
  const auto short_code = kShort.find(full_code);
  return {{"id", id},
          {"code", short_code == kShort.end() ? full_code : short_code->second},
          {"fullCode", full_code},
          {"orderId", order_id},
          {"merchantId", "m-centro"},
          {"createdAt", created_at},
          {"salesChannel", "IFOOD"},
          {"metadata", std::move(metadata)}};
}

// Runs once per engine and is skipped when that engine cannot be opened. The store is linked to
// m-centro and a shift is opened, and the tests expect new orders to reach state IN_SHIFT.
class StoredEventSinkTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    db_ = engines_.open(GetParam());
    if (!db_) GTEST_SKIP() << engines_.skip_reason();
    storage::apply_migrations(*db_, storage::all_migrations(), kNow);
    store_id_ = testing::add_test_store(*db_, "Pizzaria Central", kNow);
    add_link(*db_, store_id_, "m-centro", "Centro", std::nullopt, kNow);
    shifts::ShiftRepository(*db_).open(store_id_, kNow);
  }

  // A fresh sink and poller are built for each call on whichever database is given, so a second
  // connection can act as another instance. The clock is pinned at kNow.
  ifood::PollReport poll(storage::Database& db) {
    stores::StoreRepository stores(db);
    StoredEventSink sink(db, stores, events_, [] { return kNow; });
    ifood::EventPoller poller(client_.api(), sink);
    return poller.poll_once({"m-centro"});
  }
  ifood::PollReport poll() { return poll(*db_); }

  // The LEFT JOIN still returns a marketplace order that has no service order, with status null.
  // null means no marketplace row at all. Each flag says whether its timestamp is set, and
  // dispatchedByGestor is true only when the column equals 1.
  json order_row(const std::string& external_id) {
    const auto row = db_->query_one(
        "SELECT m.state, m.ifood_confirmed_at, o.status, o.ifood_confirmed_at, o.ifood_ready_at,"
        " o.dispatched_by_gestor, o.cancellation_requested_at, o.ifood_concluded_at"
        " FROM marketplace_orders m LEFT JOIN orders o ON o.id = m.order_id"
        " WHERE m.external_order_id = ?",
        {external_id});
    if (!row) return nullptr;
    return {{"state", row->text(0)},
            {"heldConfirmed", !row->is_null(1)},
            {"status", row->is_null(2) ? json() : json(row->text(2))},
            {"confirmed", !row->is_null(3)},
            {"ready", !row->is_null(4)},
            {"dispatchedByGestor", !row->is_null(5) && row->integer(5) == 1},
            {"cancellationRequested", !row->is_null(6)},
            {"concluded", !row->is_null(7)}};
  }

  // Expects the query to return a row and reads its first column as an integer.
  std::int64_t count(const std::string& sql, const storage::SqlParams& params = {}) {
    return db_->query_one(sql, params)->integer(0);
  }

  // An empty string means the event was never stored.
  std::string outcome_of(const std::string& event_id) {
    const auto row =
        db_->query_one("SELECT outcome FROM ifood_events WHERE event_id = ?", {event_id});
    return row ? row->text(0) : "";
  }

  testing::EngineDatabase engines_;
  std::unique_ptr<storage::Database> db_;
  std::string store_id_;
  AnnouncedEvents events_;
  FakeIfoodApi fake_;
  IfoodTestClient client_{fake_};
};

TEST_P(StoredEventSinkTest, ANewOrderEntersTheShiftAndItsEventsAreKeptThenAcknowledged) {
  fake_.add_order(ifood_order("o-1", "m-centro"));
  fake_.push_event(event("e-1", "PLACED", "o-1", "2026-12-16T11:59:00Z"));
  fake_.push_event(event("e-2", "CONFIRMED", "o-1", "2026-12-16T11:59:30Z"));

  const ifood::PollReport report = poll();
  EXPECT_EQ(report.saved, 2u);
  EXPECT_EQ(report.acknowledged, 2u);
  // Both events are acknowledged, in order, only after both were saved.
  EXPECT_EQ(fake_.acknowledged(), (std::vector<std::string>{"e-1", "e-2"}));

  EXPECT_EQ(order_row("o-1")["state"], "IN_SHIFT");
  EXPECT_EQ(order_row("o-1")["status"], "PENDING");
  EXPECT_EQ(order_row("o-1")["confirmed"], true);
  EXPECT_EQ(outcome_of("e-1"), "APPLIED");
  EXPECT_EQ(outcome_of("e-2"), "APPLIED");
  EXPECT_EQ(count("SELECT COUNT(*) FROM ifood_events WHERE store_id = ?", {store_id_}), 2);
  const auto announced = events_.take();
  // A new-order announcement for the store must be among what was published.
  EXPECT_NE(std::find(announced.begin(), announced.end(),
                      std::pair(store_id_, realtime::Event::NewOrder)),
            announced.end());
}

TEST_P(StoredEventSinkTest, ACrashBetweenSavingAndAcknowledgingChangesTheOrderOnce) {
  fake_.add_order(ifood_order("o-1", "m-centro"));
  fake_.push_event(event("e-1", "PLACED", "o-1", "2026-12-16T11:59:00Z"));
  // The acknowledgement is refused once, after the event was already saved, which is how a crash
  // between saving and acknowledging is reproduced.
  fake_.fail_next("acknowledgment", 400, 1);  // refused once, not retried

  const ifood::PollReport first = poll();
  EXPECT_EQ(first.saved, 1u);
  EXPECT_TRUE(first.acknowledgment_failed);
  EXPECT_TRUE(fake_.acknowledged().empty());

  // Another instance (another connection) polls after the crash: iFood delivers the event again.
  const auto second_instance = engines_.open(GetParam());
  fake_.push_event(event("e-2", "CONFIRMED", "o-1", "2026-12-16T11:59:30Z"));
  const ifood::PollReport second = poll(*second_instance);
  // e-1 is recognised as already stored, only e-2 is saved, and both are acknowledged.
  EXPECT_EQ(second.duplicates, 1u);
  EXPECT_EQ(second.saved, 1u);
  EXPECT_EQ(second.acknowledged, 2u);

  // The redelivered e-1 created no second marketplace order and no second service order.
  EXPECT_EQ(count("SELECT COUNT(*) FROM marketplace_orders WHERE external_order_id = 'o-1'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM orders WHERE external_order_id = 'o-1'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM ifood_events"), 2);
  EXPECT_EQ(order_row("o-1")["confirmed"], true);
}

TEST_P(StoredEventSinkTest, AnEventBeforeItsOrderWaitsUntilIFoodGivesTheOrder) {
  // The event arrives while iFood cannot yet give the order's details.
  fake_.add_order(ifood_order("o-1", "m-centro"), /*details_ready=*/false);
  fake_.push_event(event("e-1", "PLACED", "o-1", "2026-12-16T11:59:00Z"));

  const ifood::PollReport early = poll();
  // A held-back event is neither stored nor acknowledged, so iFood delivers it again.
  EXPECT_EQ(early.held_back, 1u);
  EXPECT_TRUE(fake_.acknowledged().empty());
  EXPECT_TRUE(order_row("o-1").is_null());
  EXPECT_EQ(count("SELECT COUNT(*) FROM ifood_events"), 0);

  fake_.release_order("o-1");
  const ifood::PollReport later = poll();
  EXPECT_EQ(later.saved, 1u);
  EXPECT_EQ(fake_.acknowledged(), std::vector<std::string>{"e-1"});
  EXPECT_EQ(order_row("o-1")["state"], "IN_SHIFT");
}

TEST_P(StoredEventSinkTest, AnEventOlderThanWhatWasAppliedDoesNotMoveTheOrderBack) {
  fake_.add_order(ifood_order("o-1", "m-centro"));
  fake_.push_event(event("e-1", "PLACED", "o-1", "2026-12-16T11:59:00Z"));
  fake_.push_event(event("e-3", "CANCELLED", "o-1", "2026-12-16T12:05:00Z"));
  poll();
  ASSERT_EQ(order_row("o-1")["status"], "CANCELLED");

  // The confirmation was created before the cancellation but reached us after it.
  fake_.push_event(event("e-2", "CONFIRMED", "o-1", "2026-12-16T12:01:00Z"));
  // e-2 was created before the cancellation that was already applied, and e-4's creation time
  // cannot be read; both are stored as STALE and change nothing.
  fake_.push_event(event("e-4", "READY_TO_PICKUP", "o-1", "not a time"));
  poll();
  EXPECT_EQ(outcome_of("e-2"), "STALE");
  EXPECT_EQ(outcome_of("e-4"), "STALE");
  EXPECT_EQ(order_row("o-1")["status"], "CANCELLED");
  EXPECT_EQ(order_row("o-1")["confirmed"], false);
  EXPECT_EQ(order_row("o-1")["ready"], false);
}

TEST_P(StoredEventSinkTest, EachEventDoesItsPartAndOthersAreKeptAsIgnored) {
  fake_.add_order(ifood_order("o-1", "m-centro"));
  fake_.push_event(event("e-1", "PLACED", "o-1", "2026-12-16T11:59:00Z"));
  fake_.push_event(event("e-2", "CONFIRMED", "o-1", "2026-12-16T11:59:10Z"));
  // A code the sink does not act on is still stored, marked IGNORED.
  fake_.push_event(event("e-3", "PREPARATION_STARTED", "o-1", "2026-12-16T11:59:20Z"));
  fake_.push_event(event("e-4", "READY_TO_PICKUP", "o-1", "2026-12-16T11:59:30Z"));
  fake_.push_event(event("e-5", "DISPATCHED", "o-1", "2026-12-16T11:59:40Z"));
  fake_.push_event(event("e-6", "HANDSHAKE_DISPUTE", "o-1", "2026-12-16T11:59:50Z",
                         {{"disputeId", "d-1"}, {"expiresAt", "2026-12-16T12:09:50Z"}}));
  // Repeats the same disputeId, so the two events must leave one open dispute.
  fake_.push_event(event("e-7", "HANDSHAKE_DISPUTE", "o-1", "2026-12-16T11:59:51Z",
                         {{"disputeId", "d-1"}, {"expiresAt", "2026-12-16T12:09:50Z"}}));
  poll();
  EXPECT_EQ(outcome_of("e-3"), "IGNORED");
  const json order = order_row("o-1");
  EXPECT_EQ(order["confirmed"], true);
  EXPECT_EQ(order["ready"], true);
  EXPECT_EQ(order["dispatchedByGestor"], true);
  EXPECT_EQ(count("SELECT COUNT(*) FROM marketplace_disputes WHERE closed_at IS NULL"), 1);
  // expiresAt lies 9 min 50 s after the instant kNow stands for, so the stored expiry is kNow +
  // 590 000 ms.
  EXPECT_EQ(count("SELECT expires_at FROM marketplace_disputes"), kNow + 9 * 60'000 + 50'000);

  fake_.push_event(event("e-8", "HANDSHAKE_SETTLEMENT", "o-1", "2026-12-16T12:01:00Z"));
  fake_.push_event(event("e-9", "CONCLUDED", "o-1", "2026-12-16T12:30:00Z"));
  poll();
  // The settlement closes the dispute, and the later CONCLUDED sets the concluded time.
  EXPECT_EQ(count("SELECT COUNT(*) FROM marketplace_disputes WHERE closed_at IS NULL"), 0);
  EXPECT_EQ(order_row("o-1")["concluded"], true);
}

TEST_P(StoredEventSinkTest, ACancellationRequestIsSettledByIFoodsAnswer) {
  for (const char* id : {"o-1", "o-2"}) fake_.add_order(ifood_order(id, "m-centro"));
  fake_.push_event(event("e-1", "PLACED", "o-1", "2026-12-16T11:59:00Z"));
  fake_.push_event(event("e-2", "PLACED", "o-2", "2026-12-16T11:59:00Z"));
  poll();
  // The console asked iFood to cancel both.
  for (const char* id : {"o-1", "o-2"}) {
    const auto row = db_->query_one(
        "SELECT id, order_id FROM marketplace_orders WHERE external_order_id = ?", {id});
    db_->execute("UPDATE marketplace_orders SET cancellation_requested_at = ? WHERE id = ?",
                 {kNow, row->text(0)});
    db_->execute("UPDATE orders SET cancellation_requested_at = ? WHERE id = ?",
                 {kNow, row->text(1)});
    db_->execute(
        "INSERT INTO marketplace_cancellation_requests (id, store_id, marketplace_order_id,"
        " cancellation_code, requested_at, state) VALUES (?, ?, ?, '501', ?, 'WAITING')",
        {std::string("req-") + id, store_id_, row->text(0), kNow});
  }
  // A failed request must clear the requested mark and leave the order PENDING, with its request
  // DENIED. A CANCELLED event must cancel the order and mark its request ACCEPTED.
  fake_.push_event(event("e-3", "CANCELLATION_REQUEST_FAILED", "o-1", "2026-12-16T12:01:00Z"));
  fake_.push_event(event("e-4", "CANCELLED", "o-2", "2026-12-16T12:01:00Z"));
  poll();

  EXPECT_EQ(order_row("o-1")["cancellationRequested"], false);
  EXPECT_EQ(order_row("o-1")["status"], "PENDING");
  EXPECT_EQ(order_row("o-2")["status"], "CANCELLED");
  const auto state_of = [&](const std::string& id) {
    return db_->query_one("SELECT state FROM marketplace_cancellation_requests WHERE id = ?", {id})
        ->text(0);
  };
  EXPECT_EQ(state_of("req-o-1"), "DENIED");
  EXPECT_EQ(state_of("req-o-2"), "ACCEPTED");
}

TEST_P(StoredEventSinkTest, EventsOfAStoreNobodyLinkedAreKeptAndAcknowledged) {
  json order = ifood_order("o-9", "m-outra");
  fake_.add_order(order);
  json placed = event("e-1", "PLACED", "o-9", "2026-12-16T11:59:00Z");
  // m-outra has no link to any store in this database.
  placed["merchantId"] = "m-outra";
  fake_.push_event(placed);
  stores::StoreRepository stores(*db_);
  StoredEventSink sink(*db_, stores, events_, [] { return kNow; });
  ifood::EventPoller poller(client_.api(), sink);
  // The event is stored as UNLINKED and still acknowledged, so iFood stops delivering it, and no
  // order is created.
  const ifood::PollReport report = poller.poll_once({"m-outra"});
  EXPECT_EQ(report.acknowledged, 1u);
  EXPECT_EQ(outcome_of("e-1"), "UNLINKED");
  EXPECT_EQ(count("SELECT COUNT(*) FROM marketplace_orders"), 0);
}

TEST_P(StoredEventSinkTest, TwoInstancesSavingTheSameBatchKeepOneOrder) {
  const json details = ifood_order("o-1", "m-centro");
  // Reads a status-200 polling body into events, as the poller would.
  const auto polled = ifood::read_polled_events(
      200, json::array({event("e-1", "PLACED", "o-1", "2026-12-16T11:59:00Z"),
                        event("e-2", "CONFIRMED", "o-1", "2026-12-16T11:59:30Z")})
               .dump());
  // Only the first event carries the order's details.
  const std::vector<ifood::ReceivedEvent> batch = {{polled[0], details}, {polled[1], std::nullopt}};

  const auto other = engines_.open(GetParam());
  stores::StoreRepository stores(*db_);
  stores::StoreRepository other_stores(*other);
  StoredEventSink first(*db_, stores, events_, [] { return kNow; });
  StoredEventSink second(*other, other_stores, events_, [] { return kNow; });
  first.save(batch);
  // Both connections share one database, so the second already sees what the first saved.
  EXPECT_TRUE(second.knows_event("e-1"));
  EXPECT_TRUE(second.knows_order("o-1"));
  // Saving the same batch again must not add a second order or duplicate the events.
  second.save(batch);

  EXPECT_EQ(count("SELECT COUNT(*) FROM marketplace_orders"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM orders WHERE external_order_id = 'o-1'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM ifood_events"), 2);
}

TEST_P(StoredEventSinkTest, AnOrderWhoseDetailsCannotBeReadStopsHoldingUpTheQueue) {
  json broken = ifood_order("o-1", "m-centro");
  // A merchant that is not an object makes the details unmappable.
  broken["merchant"] = "not an object";
  fake_.add_order(broken);
  fake_.add_order(ifood_order("o-2", "m-centro"));
  fake_.push_event(event("e-1", "PLACED", "o-1", "2026-12-16T11:59:00Z"));
  fake_.push_event(event("e-2", "PLACED", "o-2", "2026-12-16T11:59:10Z"));

  stores::StoreRepository stores(*db_);
  StoredEventSink sink(*db_, stores, events_, [] { return kNow; });
  ifood::EventPoller poller(client_.api(), sink);
  // Each pass before the last fails to save the whole batch, so nothing is acknowledged, not even
  // o-2's event. The loop covers passes 1 to kUnreadablePasses − 1, so the poll after it is pass
  // kUnreadablePasses.
  for (int pass = 1; pass < StoredEventSink::kUnreadablePasses; ++pass) {
    EXPECT_TRUE(poller.poll_once({"m-centro"}).save_failed) << pass;
    EXPECT_TRUE(fake_.acknowledged().empty()) << pass;
  }
  const ifood::PollReport last = poller.poll_once({"m-centro"});
  EXPECT_FALSE(last.save_failed);
  // At that pass the unreadable order's event is stored as IGNORED with no order, and the queue
  // behind it moves on.
  EXPECT_EQ(outcome_of("e-1"), "IGNORED");
  EXPECT_EQ(outcome_of("e-2"), "APPLIED");
  EXPECT_EQ(order_row("o-2")["state"], "IN_SHIFT");
  EXPECT_TRUE(order_row("o-1").is_null());
}

INSTANTIATE_TEST_SUITE_P(Engines, StoredEventSinkTest,
                         ::testing::Values(Engine::kSqlite, Engine::kPostgres),
                         testing::engine_label);

}  // namespace
}  // namespace zumbra::marketplace::ifood_link
