// The stored side of the iFood link on both engines: store ↔ iFood store links (one store per
// iFood store at a time) and cancellation requests (one open per order, whoever asks).
#include <gtest/gtest.h>

#include <thread>

#include "marketplace/cancellation_requests.h"
#include "marketplace/merchant_links.h"
#include "marketplace/order_intake.h"
#include "realtime/publisher.h"
#include "shifts/shift_repository.h"
#include "storage/migrations.h"
#include "stores/store_repository.h"
#include "support/engine_database.h"
#include "support/test_store.h"

namespace zumbra::marketplace {
namespace {

using testing::Engine;

// A Publisher that drops every event it is given, so OrderIntake can run in these tests with no
// console listening.
class NoConsoles : public realtime::Publisher {
 public:
  void publish(const std::string&, realtime::Event) override {}
};

// Each TEST_P runs once for every engine listed in INSTANTIATE_TEST_SUITE_P below. Every test gets
// a fresh database with its migrations applied and two stores, A and B.
class IfoodRecordsTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    // engines_.open returns null when this engine cannot be reached. GTEST_SKIP then ends SetUp
    // and the test is skipped, so no test body ever runs with a null db_.
    db_ = engines_.open(GetParam());
    if (!db_) GTEST_SKIP() << engines_.skip_reason();
    // Migrations must run before add_store, because add_test_store writes into the migrated
    // tables.
    storage::apply_migrations(*db_, storage::all_migrations(), 1'000);
    store_a_ = add_store("Pizzaria Centro");
    store_b_ = add_store("Pizzaria Sul");
  }

  // Returns the new store's id, which the tests use as store_a_ and store_b_.
  std::string add_store(const std::string& name) { return testing::add_test_store(*db_, name); }

  // An iFood order of store A: in the open shift when `in_shift`, else held.
  OrderIntake::Received receive(const std::string& external_id, bool in_shift) {
    const stores::StoreRepository stores(*db_);
    // The shift is opened at most once per test and remembered in shift_open_. After any in-shift
    // order, a later call with in_shift false still finds the shift open and is not held.
    if (in_shift && !shift_open_) {
      // The shift opens at 2'000, the same instant as the order's created_at and confirmed_at
      // below.
      shifts::ShiftRepository(*db_).open(store_a_, 2'000);
      shift_open_ = true;
    }
    MarketplaceOrder order;
    order.external_id = external_id;
    order.street_name = "Rua das Flores";
    order.street_number = "10";
    order.neighborhood = "Centro";
    order.created_at = 2'000;
    order.confirmed_at = 2'000;
    // A fresh OrderIntake per call over the same db_. It decides between shift and held from
    // whether store A has an open shift.
    return OrderIntake(*db_, stores, consoles_).receive(store_a_, order);
  }

  // The table name is spliced into the SQL, so callers pass only the literals "orders" or
  // "marketplace_orders". query_one is dereferenced without a check, so the id must exist. A NULL
  // column comes back as nullopt.
  std::optional<std::int64_t> requested_at(const std::string& table, const std::string& id) {
    return db_->query_one("SELECT cancellation_requested_at FROM " + table + " WHERE id = ?", {id})
        ->optional_integer(0);
  }

  testing::EngineDatabase engines_;
  std::unique_ptr<storage::Database> db_;
  std::string store_a_;
  std::string store_b_;
  // Lives for one test only, because gtest builds a new fixture for each test.
  bool shift_open_ = false;
  NoConsoles consoles_;
};

// add_link returns the link row, whose linked_at is the time passed in. active_links sorts by link
// name ("Centro" before "Sul"), not by the order the links were added.
TEST_P(IfoodRecordsTest, AStoreLinksSeveralIfoodStoresAndEachBelongsToOneStore) {
  add_link(*db_, store_a_, "m-sul", "Sul", std::nullopt, 10);
  const auto centro = add_link(*db_, store_a_, "m-centro", "Centro", "Pizzaria C", 11);
  EXPECT_EQ(centro.linked_at, 11);

  auto links = active_links(*db_, store_a_);
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].merchant_id, "m-centro");  // by name
  EXPECT_EQ(links[0].ifood_name, "Pizzaria C");
  EXPECT_EQ(links[1].merchant_id, "m-sul");
  EXPECT_EQ(links[1].ifood_name, std::nullopt);

  // Store B asking for an iFood store that A already holds must throw. ADD_FAILURE is reached only
  // if add_link returns normally.
  try {
    add_link(*db_, store_b_, "m-sul", "Sul da outra", std::nullopt, 12);
    ADD_FAILURE() << "linked one iFood store to two stores";
  } catch (const http::ApiError& error) {
    EXPECT_EQ(error.status(), 409);
    EXPECT_EQ(error.code(), "IFOOD_MERCHANT_TAKEN");
  }
  // The refused link leaves no row behind for store B.
  EXPECT_TRUE(active_links(*db_, store_b_).empty());

  // The same store linking again renames its link and keeps iFood's name.
  const auto renamed = add_link(*db_, store_a_, "m-centro", "  Centro novo ", std::nullopt, 13);
  // Relinking by the same store updates its existing row, so the id is unchanged.
  EXPECT_EQ(renamed.id, centro.id);
  // The new name is stored trimmed. Passing nullopt for the iFood name keeps the one stored
  // earlier, "Pizzaria C".
  EXPECT_EQ(active_link(*db_, store_a_, "m-centro")->name, "Centro novo");
  EXPECT_EQ(active_link(*db_, store_a_, "m-centro")->ifood_name, "Pizzaria C");
  // remember_ifood_name is keyed by merchant id alone and updates whichever store currently holds
  // it.
  remember_ifood_name(*db_, "m-sul", "Pizzaria S");
  EXPECT_EQ(active_link_of_merchant(*db_, "m-sul")->ifood_name, "Pizzaria S");
  EXPECT_EQ(active_link(*db_, store_b_, "m-sul"), std::nullopt);
  // Expects the distinct merchant ids with active links across all stores, in sorted order.
  EXPECT_EQ(all_linked_merchant_ids(*db_), (std::vector<std::string>{"m-centro", "m-sul"}));

  // Once removed, the iFood store is free for another store; its old row stays.
  EXPECT_TRUE(remove_link(*db_, store_a_, "m-sul", 20));
  EXPECT_FALSE(remove_link(*db_, store_a_, "m-sul", 21));
  EXPECT_FALSE(remove_link(*db_, store_b_, "m-centro", 21));
  // After removal at 20, store B may take "m-sul" at 22. The count of 2 shows removal keeps the
  // old row and the relink adds a new one.
  add_link(*db_, store_b_, "m-sul", "Sul", std::nullopt, 22);
  EXPECT_EQ(active_link_of_merchant(*db_, "m-sul")->store_id, store_b_);
  EXPECT_EQ(db_->query_one("SELECT COUNT(*) FROM ifood_merchant_links WHERE merchant_id = ?",
                           {std::string("m-sul")})
                ->integer(0),
            2);
}

TEST_P(IfoodRecordsTest, LinksRefuseMalformedIdsAndNames) {
  // Expects rejection of an empty id, a space, a slash, a quote and 65 characters. Each fails
  // is_merchant_id and makes add_link throw INVALID_FIELD.
  for (const std::string& id : {std::string(), std::string("m 1"), std::string("m/1"),
                                std::string("m'1"), std::string(65, 'a')}) {
    EXPECT_FALSE(is_merchant_id(id)) << id;
    try {
      add_link(*db_, store_a_, id, "Centro", std::nullopt, 10);
      ADD_FAILURE() << "linked " << id;
    } catch (const http::ApiError& error) {
      EXPECT_EQ(error.code(), "INVALID_FIELD");
    }
  }
  // A UUID-shaped id passes, and 64 characters is the longest length accepted.
  EXPECT_TRUE(is_merchant_id("0b7f6c2e-1d4a-4f9e-9a51-3c2d1e0f9a8b"));
  EXPECT_TRUE(is_merchant_id(std::string(64, 'a')));
  // A name that is only spaces, or 121 characters long, is refused.
  for (const std::string& name : {std::string("   "), std::string(121, 'x')}) {
    EXPECT_THROW(add_link(*db_, store_a_, "m1", name, std::nullopt, 10), http::ApiError);
  }
  // None of the refused calls above left a link for store A.
  EXPECT_TRUE(active_links(*db_, store_a_).empty());
}

TEST_P(IfoodRecordsTest, TheSchemaKeepsOneActiveLinkPerIfoodStoreWhoeverWrites) {
  // Rows are written with raw SQL, bypassing add_link, so any refusal here comes from the schema
  // itself.
  const auto insert = [&](const std::string& id, const std::string& store,
                          std::optional<std::int64_t> removed_at) {
    db_->execute(
        "INSERT INTO ifood_merchant_links (id, store_id, merchant_id, name, linked_at, removed_at)"
        " VALUES (?, ?, 'm1', 'Centro', 1, ?)",
        {id, store, removed_at ? storage::SqlParam(*removed_at) : storage::SqlParam(nullptr)});
  };
  insert("l1", store_a_, 5);
  insert("l2", store_a_, 6);  // removed links do not count
  insert("l3", store_a_, std::nullopt);
  // Two removed rows and one active row for m1 coexist. A second active row for m1 breaks the
  // constraint, here from store B.
  EXPECT_THROW(insert("l4", store_b_, std::nullopt), storage::ConstraintError);
}

TEST_P(IfoodRecordsTest, ACancellationRequestWaitsForIfoodAndMarksTheOrder) {
  // received.id is the marketplace order's id. received.order_id is set only when the order
  // entered the shift.
  const auto received = receive("ifood-1", true);
  ASSERT_TRUE(received.order_id);
  const NewCancellationRequest request{store_a_, received.id, "501", "Cliente desistiu",
                                       std::nullopt};
  // open_cancellation_request returns the new request's id, or nullopt when the order already has
  // an open request.
  const auto id = open_cancellation_request(*db_, request, 3'000);
  ASSERT_TRUE(id);
  // A second click, before or after iFood took the first, finds it open.
  EXPECT_EQ(open_cancellation_request(*db_, request, 3'001), std::nullopt);
  // A request starts in SENDING, and the shift order is not marked yet: the mark waits for
  // cancellation_request_sent.
  EXPECT_EQ(open_cancellation_request_of(*db_, received.id)->state, "SENDING");
  EXPECT_EQ(requested_at("orders", *received.order_id), std::nullopt);

  // Marking the request as sent succeeds only once, moving it from SENDING to WAITING.
  EXPECT_TRUE(cancellation_request_sent(*db_, *id, 3'500));
  EXPECT_FALSE(cancellation_request_sent(*db_, *id, 3'600));
  const auto open = open_cancellation_request_of(*db_, received.id);
  ASSERT_TRUE(open);
  EXPECT_EQ(open->state, "WAITING");
  EXPECT_EQ(open->cancellation_code, "501");
  EXPECT_EQ(open->note, "Cliente desistiu");
  EXPECT_EQ(open->requested_at, 3'000);
  // Both the shift order and the marketplace order get the sent time, 3'500, not the request time,
  // 3'000.
  EXPECT_EQ(requested_at("orders", *received.order_id), 3'500);
  EXPECT_EQ(requested_at("marketplace_orders", received.id), 3'500);
  // A WAITING request still counts as open, so a new ask at 3'700 is refused.
  EXPECT_EQ(open_cancellation_request(*db_, request, 3'700), std::nullopt);

  // Acceptance is keyed by marketplace order id, not request id. It succeeds once, and then
  // nothing is open.
  EXPECT_TRUE(cancellation_accepted(*db_, received.id, 4'000));
  EXPECT_FALSE(cancellation_accepted(*db_, received.id, 4'001));
  EXPECT_EQ(open_cancellation_request_of(*db_, received.id), std::nullopt);
  const auto decided = db_->query_one(
      "SELECT state, decided_at FROM marketplace_cancellation_requests WHERE id = ?", {*id});
  EXPECT_EQ(decided->text(0), "ACCEPTED");
  EXPECT_EQ(decided->integer(1), 4'000);
}

TEST_P(IfoodRecordsTest, ADeniedRequestClearsTheMarkAndTheStoreMayAskAgain) {
  // Called before any in-shift receive, so no shift is open and the order is held, with no
  // order_id.
  const auto held = receive("ifood-held", false);  // no shift: a held order
  ASSERT_FALSE(held.order_id);
  const NewCancellationRequest request{store_a_, held.id, "502", std::nullopt, std::nullopt};
  const auto first = open_cancellation_request(*db_, request, 3'000);
  ASSERT_TRUE(first);
  // With no shift order, only marketplace_orders carries the mark.
  ASSERT_TRUE(cancellation_request_sent(*db_, *first, 3'100));
  EXPECT_EQ(requested_at("marketplace_orders", held.id), 3'100);

  // Denial works only on an open request, removes the mark, and a second denial returns false.
  EXPECT_TRUE(cancellation_denied(*db_, held.id, 4'000));
  EXPECT_EQ(requested_at("marketplace_orders", held.id), std::nullopt);
  EXPECT_FALSE(cancellation_denied(*db_, held.id, 4'001));

  // After the denial the store may ask again, which gets a new request id.
  const auto second = open_cancellation_request(*db_, request, 5'000);
  ASSERT_TRUE(second);
  EXPECT_NE(*second, *first);
  // iFood never took it: the row goes and nothing marks the order.
  drop_unsent_cancellation_request(*db_, *second);
  EXPECT_EQ(open_cancellation_request_of(*db_, held.id), std::nullopt);
  EXPECT_EQ(requested_at("marketplace_orders", held.id), std::nullopt);
  // The dropped request can no longer be sent. The count of 1 is the denied first request, which
  // stays as history.
  EXPECT_FALSE(cancellation_request_sent(*db_, *second, 5'100));
  EXPECT_EQ(db_->query_one("SELECT COUNT(*) FROM marketplace_cancellation_requests"
                           " WHERE marketplace_order_id = ?",
                           {held.id})
                ->integer(0),
            1);
}

TEST_P(IfoodRecordsTest, TheSchemaKeepsOneOpenRequestPerOrder) {
  const auto received = receive("ifood-2", true);
  // Raw inserts again: only the schema decides which states count as open.
  const auto insert = [&](const std::string& id, const std::string& state) {
    db_->execute(
        "INSERT INTO marketplace_cancellation_requests (id, store_id, marketplace_order_id,"
        " cancellation_code, requested_at, state) VALUES (?, ?, ?, '501', 1, ?)",
        {id, store_a_, received.id, state});
  };
  insert("r1", "ACCEPTED");
  insert("r2", "DENIED");
  insert("r3", "WAITING");
  // ACCEPTED and DENIED rows do not block, but with r3 WAITING, both a SENDING and another WAITING
  // row are refused. So SENDING and WAITING both count as open.
  EXPECT_THROW(insert("r4", "SENDING"), storage::ConstraintError);
  EXPECT_THROW(insert("r5", "WAITING"), storage::ConstraintError);
}

TEST_P(IfoodRecordsTest, TwoInstancesAskingAtOnceOpenOneRequest) {
  const auto received = receive("ifood-3", true);
  // A second connection to the same database stands in for a second service instance.
  auto second_db = engines_.open(GetParam());
  ASSERT_TRUE(second_db);
  const NewCancellationRequest request{store_a_, received.id, "501", std::nullopt, std::nullopt};
  // Five rounds give the race several chances to interleave. Each round uses its own request time,
  // 3'000 + round.
  for (int round = 0; round < 5; ++round) {
    std::optional<std::string> opened[2];
    bool refused[2] = {false, false};
    storage::Database* dbs[2] = {db_.get(), second_db.get()};
    std::vector<std::thread> threads;
    for (int i = 0; i < 2; ++i) {
      // The lambda captures round and the arrays by reference. This works because both threads are
      // joined before the loop moves on.
      threads.emplace_back([&, i] {
        try {
          opened[i] = open_cancellation_request(*dbs[i], request, 3'000 + round);
        } catch (const http::ApiError& error) {
          // The loser may instead fail on the unique index. Only this error code counts as a clean
          // refusal; any other exception fails the test.
          refused[i] = error.code() == "CANCELLATION_ALREADY_REQUESTED";
        } catch (const std::exception& error) {
          ADD_FAILURE() << "round " << round << ": " << error.what();
        }
      });
    }
    for (auto& thread : threads) thread.join();
    // Exactly one thread may get an id back.
    const int winners = (opened[0] ? 1 : 0) + (opened[1] ? 1 : 0);
    EXPECT_EQ(winners, 1) << "round " << round;
    // The other found the open request, or was refused by the one-open-request index.
    EXPECT_FALSE(refused[0] && refused[1]) << "round " << round;
    const auto open = open_cancellation_request_of(*db_, received.id);
    ASSERT_TRUE(open);
    // Dropping the unsent request leaves the order with nothing open, so the next round starts
    // clean.
    drop_unsent_cancellation_request(*db_, open->id);
  }
}

// engine_label names each instance by its engine, so failures show which engine broke.
INSTANTIATE_TEST_SUITE_P(Engines, IfoodRecordsTest,
                         ::testing::Values(Engine::kSqlite, Engine::kPostgres),
                         testing::engine_label);

}  // namespace
}  // namespace zumbra::marketplace
