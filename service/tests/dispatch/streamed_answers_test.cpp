// The big reads (the shift's orders, its routes, the held orders and the report) are written
// straight to text; for a shift seeded with awkward values they hold exactly the bytes the trees
// they replaced held, on both engines.
#include <gtest/gtest.h>

#include <memory>

#include "marketplace/held_json.h"
#include "orders/order_json.h"
#include "reports/shift_report.h"
#include "routes/route_list.h"
#include "storage/migrations.h"
#include "support/engine_database.h"
#include "support/tree_answers.h"

namespace zumbra {
namespace {

using nlohmann::json;
using storage::SqlParam;

// Builds the label for a nested value by appending a step such as ".name" or "[3]" to the parent's
// label. The root label is "$".
std::string child_path(const std::string& path, const std::string& step) {
  std::string child = path;
  child += step;
  return child;
}

// Field by field first, so a difference names where it is; then byte for byte.
void expect_same_fields(const json& written, const json& tree, const std::string& path) {
  // A type mismatch where either side is an object or an array is reported once at this level, and
  // the walk does not descend, because keys or indexes could not be paired. Two scalars of
  // different JSON types fall through to the text comparison at the end.
  if ((written.is_structured() || tree.is_structured()) && written.type() != tree.type()) {
    ADD_FAILURE() << path << ": " << written.dump() << " instead of " << tree.dump();
    return;
  }
  // Keys are checked both ways. Each key in the tree must exist in the written value and match
  // recursively. Any key found only in the written value is reported as extra.
  if (tree.is_object()) {
    for (const auto& [key, value] : tree.items()) {
      if (!written.contains(key)) {
        ADD_FAILURE() << path << "." << key << " is missing";
        continue;
      }
      expect_same_fields(written.at(key), value, child_path(path, "." + key));
    }
    for (const auto& [key, value] : written.items()) {
      if (!tree.contains(key)) ADD_FAILURE() << path << "." << key << " is extra";
    }
  } else if (tree.is_array()) {
    // Arrays of different lengths are reported once without comparing items, since pairing by
    // index would misreport every item after the first gap.
    if (written.size() != tree.size()) {
      ADD_FAILURE() << path << ": " << written.size() << " items instead of " << tree.size();
      return;
    }
    for (std::size_t i = 0; i < tree.size(); ++i) {
      expect_same_fields(written[i], tree[i], child_path(path, "[" + std::to_string(i) + "]"));
    }
  } else if (testing::tree_text(written) != testing::tree_text(tree)) {
    ADD_FAILURE() << path << ": " << testing::tree_text(written) << " instead of "
                  << testing::tree_text(tree);
  }
}

// First the streamed text is parsed and walked against the tree, so a failure names the path where
// the two differ. Then the raw bytes must equal the tree's rendering. The second check also
// catches key order and formatting, which the field walk ignores because it looks keys up by name.
void expect_same_answer(const std::string& written, const json& tree) {
  expect_same_fields(json::parse(written), tree, "$");
  EXPECT_EQ(written, testing::tree_text(tree));
}

// Every test runs once per engine. SetUp opens a fresh database, applies the migrations and seeds
// the same shift before the test body reads it.
class StreamedAnswersTest : public ::testing::TestWithParam<testing::Engine> {
 protected:
  void SetUp() override {
    db_ = engine_.open(GetParam());
    // When open yields no database, the test is skipped with engine_'s reason instead of failing.
    if (!db_) GTEST_SKIP() << engine_.skip_reason();
    storage::apply_migrations(*db_, storage::all_migrations(), 1);
    seed();
  }

  // Texts any field may hold; SQLite also keeps what PostgreSQL refuses (NUL, bytes that are
  // not UTF-8), as a database written by other tools might.
  std::vector<std::string> awkward_texts() const {
    std::vector<std::string> texts = {
        "Rua XV de Novembro",
        "Bar \"do Zé\" \\ fundos",
        std::string("tab\there, line\nbreak, \x01\x1f\x7f"),
        "linha\u2028parágrafo\u2029fim",
        "Pizza 🍕 e 👩‍👩‍👧",
        "",
    };
    // Only SQLite gets the text with a NUL inside and the non-UTF-8 bytes. The explicit length of
    // 10 keeps the embedded NUL, which a plain literal would stop at.
    if (GetParam() == testing::Engine::kSqlite) {
      texts.push_back(std::string("nul\0inside", 10));
      texts.push_back("Jos\xE9 \xED\xA0\x80 \xF0\x9F\x8D");
    }
    return texts;
  }

  // The index wraps around the list, so any counter can pick a text. For example, PostgreSQL has
  // six texts, so text(7) is texts_[1]; SQLite has eight, so text(7) is texts_[7].
  const std::string& text(std::size_t i) const { return texts_[i % texts_.size()]; }

  // Every index with i % 4 == 3 (3, 7, 11, …) gives NULL instead of a text, so each nullable
  // column receives both kinds across the rows.
  SqlParam maybe_text(int i) const {
    if (i % 4 == 3) return nullptr;
    return text(static_cast<std::size_t>(i));
  }

  // Every index with i % 3 == 0 gives NULL; every other index gives the instant passed in.
  static SqlParam maybe_instant(int i, std::int64_t at) {
    if (i % 3 == 0) return nullptr;
    return at;
  }

  // texts_ must be filled before the first text() call, because text() takes the remainder by its
  // size.
  void seed() {
    texts_ = awkward_texts();
    db_->execute("INSERT INTO stores (id, name, created_at) VALUES ('s', ?, 1)", {text(1)});
    const std::vector<std::string> couriers = {"c1", "c2", "c3"};
    // Couriers c1, c2 and c3 get the names text(4), text(5) and text(6). Each courier's email also
    // serves as its email_key.
    for (std::size_t i = 0; i < couriers.size(); ++i) {
      db_->execute(
          "INSERT INTO users (id, store_id, name, email, email_key, password_hash, role,"
          " created_at) VALUES (?, 's', ?, ?, ?, 'x', 'MOTOBOY', 1)",
          {couriers[i], text(i + 4), couriers[i] + "@x", couriers[i] + "@x"});
    }
    // c1 has a phone, c2 has a profile with a NULL phone, and c3 has no profile row, so all three
    // cases reach the answers.
    db_->execute("INSERT INTO courier_profiles (user_id, phone) VALUES ('c1', ?), ('c2', NULL)",
                 {text(2)});
    db_->execute(
        "INSERT INTO shifts (id, store_id, status, opened_at) VALUES ('t', 's', 'OPEN', 1)");
    // The daily rates are 5,000, NULL and a twelve-digit amount, covering an ordinary rate, a
    // missing rate and a very large one.
    db_->execute(
        "INSERT INTO shift_couriers (shift_id, motoboy_id, daily_rate_cents, scheduled_at)"
        " VALUES ('t', 'c1', 5000, 1), ('t', 'c2', NULL, 2), ('t', 'c3', 999999999999, 3)");

    // The coordinates include a negative zero, a tiny value, full double precision and NULL.
    // Latitude uses index i and longitude uses i + 2, so the pairs differ from row to row.
    const std::vector<SqlParam> coordinates = {-23.0123456789012, 1e-7, -0.0, 45.5, nullptr};
    const std::vector<SqlParam> cents = {std::int64_t{0},      std::int64_t{5},
                                         std::int64_t{-1234},  std::int64_t{999999999999},
                                         std::int64_t{100000}, nullptr};
    const std::vector<SqlParam> fees = {std::int64_t{650}, std::int64_t{0}, nullptr,
                                        std::int64_t{999999999999}, std::int64_t{5}};
    const std::vector<std::string> statuses = {"PENDING", "DISPATCHED", "DELIVERED", "CANCELLED"};
    // The instants include 0, -1 and a very large value. Each order's created_at adds i, so no two
    // rows share a created_at.
    const std::vector<std::int64_t> instants = {1'765'800'000'123, 0, -1, 253'402'300'799'999};
    // Twenty-four orders, o100 to o123. Fields take different moduli of the same i, so NULLs and
    // flags fall into many combinations. For example, o103 (i = 3) is IFOOD and CANCELLED, has
    // cancelled_from_motoboy_id c2, has no external_order_id, and has NULL in every maybe_text
    // column fed with index 3.
    for (int i = 0; i < 24; ++i) {
      db_->execute(
          "INSERT INTO orders (id, store_id, shift_id, display_id, source, status, fulfillment,"
          " street_name, street_number, complement, neighborhood, postal_code, reference,"
          " latitude, longitude, coordinate_source, customer_name, customer_phone,"
          " amount_to_collect_cents, payment_method, change_for_cents, has_drink, priority_flag,"
          " group_id, created_at, order_placed_at, delivery_due_at, delivered_at,"
          " cancelled_from_motoboy_id, requires_code, delivery_photo_file, delivery_photo_at,"
          " delivery_fee_cents, fee_waived, fee_set_manually_at, external_order_id,"
          " ifood_store_name, cancel_pay_fee)"
          " VALUES (?, 's', 't', ?, ?, ?, 'OWN_DELIVERY', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
          " ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {"o" + std::to_string(100 + i),
           maybe_text(i),
           std::string(i % 2 ? "IFOOD" : "MANUAL"),
           statuses[i % statuses.size()],
           text(i),
           text(i + 1),
           maybe_text(i + 2),
           text(i + 3),
           maybe_text(i + 1),
           maybe_text(i + 2),
           coordinates[i % coordinates.size()],
           coordinates[(i + 2) % coordinates.size()],
           maybe_text(i),
           maybe_text(i + 3),
           maybe_text(i + 1),
           cents[i % cents.size()],
           maybe_text(i + 2),
           cents[(i + 1) % cents.size()],
           std::int64_t{i % 2},
           std::int64_t{i % 3 == 0},
           i % 5 == 0 ? SqlParam("g1") : SqlParam(nullptr),
           instants[i % instants.size()] + i,
           maybe_instant(i + 1, instants[(i + 1) % 4]),
           maybe_instant(i, instants[(i + 2) % 4]),
           maybe_instant(i + 2, instants[(i + 3) % 4]),
           i % 4 == 3 ? SqlParam("c2") : SqlParam(nullptr),
           std::int64_t{i % 2},
           i % 3 == 1 ? SqlParam("photo.jpg") : SqlParam(nullptr),
           maybe_instant(i, 1000 + i),
           fees[i % fees.size()],
           std::int64_t{i % 7 == 0},
           maybe_instant(i + 1, 5000),
           i % 4 == 3 ? SqlParam(nullptr) : SqlParam(text(i + 3) + std::to_string(i)),
           maybe_text(i),
           std::int64_t{i % 2}});
    }
    // Routes with a courier and without, out, done and undone; stops with and without a place.
    db_->execute(
        "INSERT INTO routes (id, store_id, shift_id, motoboy_id, status, created_at,"
        " dispatched_at, completed_at) VALUES"
        " ('r1', 's', 't', 'c1', 'COMPLETED', 1, 10, 20),"
        " ('r2', 's', 't', 'c2', 'DISPATCHED', 2, 30, NULL),"
        " ('r3', 's', 't', NULL, 'PENDING', 3, NULL, NULL),"
        " ('r4', 's', 't', 'c3', 'CANCELLED', 4, 40, NULL),"
        " ('r5', 's', 't', 'c3', 'DISPATCHED', 5, 50, NULL)");
    // There are ten stops on r1, r2, r4 and r5, and r3 has none. Two positions are NULL, and r2's
    // positions are inserted out of order (2, 1, NULL).
    const std::vector<std::tuple<std::string, std::string, SqlParam>> stops = {
        {"r1", "o102", std::int64_t{1}}, {"r1", "o106", std::int64_t{2}},
        {"r1", "o110", std::int64_t{3}}, {"r2", "o101", std::int64_t{2}},
        {"r2", "o105", std::int64_t{1}}, {"r2", "o103", nullptr},
        {"r4", "o107", std::int64_t{1}}, {"r5", "o109", std::int64_t{1}},
        {"r5", "o113", nullptr},         {"r5", "o115", std::int64_t{2}}};
    for (const auto& [route, order, position] : stops) {
      db_->execute("INSERT INTO route_orders (route_id, order_id, position) VALUES (?, ?, ?)",
                   {route, order, position});
    }
    // A failed trip, an order back from one, and adjustments.
    db_->execute(
        "INSERT INTO delivery_problems (id, store_id, shift_id, route_id, motoboy_id, reason,"
        " photo_file, status, reported_at, return_available_at, pay_fee) VALUES"
        " ('p1', 's', 't', 'r2', 'c2', 'CUSTOMER_ABSENT', 'p.jpg', 'RETURNED', 35, 36, 1),"
        " ('p2', 's', 't', 'r5', 'c3', 'OTHER', NULL, 'OPEN', 55, 56, 0)");
    // Problem p1 holds o101 and o105 from route r2, and p2 holds o113 from r5. Orders o104 and
    // o108 are then marked as returned from p1, and o112 as returned from p2.
    db_->execute(
        "INSERT INTO delivery_problem_orders (problem_id, order_id) VALUES"
        " ('p1', 'o101'), ('p1', 'o105'), ('p2', 'o113')");
    db_->execute("UPDATE orders SET returned_from_problem_id = 'p1' WHERE id IN ('o104', 'o108')");
    db_->execute("UPDATE orders SET returned_from_problem_id = 'p2' WHERE id = 'o112'");
    // Even i gives c3 a large positive adjustment, and odd i gives c1 -250. Each note is a
    // different awkward text.
    for (int i = 0; i < 4; ++i) {
      db_->execute(
          "INSERT INTO courier_adjustments (id, shift_id, motoboy_id, amount_cents, note,"
          " created_at) VALUES (?, 't', ?, ?, ?, ?)",
          {"a" + std::to_string(i), i % 2 ? std::string("c1") : std::string("c3"),
           i % 2 ? std::int64_t{-250} : std::int64_t{1'000'000'000'01}, text(i + 2),
           std::int64_t{i}});
    }
    // Orders waiting outside the shift.
    for (int i = 0; i < 6; ++i) {
      // Six held marketplace orders, m0 to m5. held_reason is NULL for m2 and m5, NO_SHIFT for m1
      // and m3, and SCHEDULED for m0 and m4. The scheduled, release, confirmation and cancellation
      // instants are NULL in different rows.
      db_->execute(
          "INSERT INTO marketplace_orders (id, store_id, external_order_id, merchant_name,"
          " display_id, fulfillment, street_name, street_number, neighborhood, is_test,"
          " created_at, received_at, scheduled_delivery_at, release_at, ifood_confirmed_at,"
          " cancellation_requested_at, held_reason, state, state_changed_at)"
          " VALUES (?, 's', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'HELD', 1)",
          {"m" + std::to_string(i), "ext-" + std::to_string(i), maybe_text(i), maybe_text(i + 1),
           std::string(i % 2 ? "OWN_DELIVERY" : "PICKUP"), text(i), text(i + 1), text(i + 2),
           std::int64_t{i % 2}, instants[i % 4], instants[(i + 1) % 4] + i, maybe_instant(i, 7'000),
           maybe_instant(i + 1, 8'000), maybe_instant(i + 2, 9'000), maybe_instant(i, 6'000),
           i % 3 == 2 ? SqlParam(nullptr)
                      : SqlParam(std::string(i % 2 ? "NO_SHIFT" : "SCHEDULED"))});
    }
  }

  testing::EngineDatabase engine_;
  // Owns the open database for the current engine. It stays null when the engine is unavailable.
  std::unique_ptr<storage::Database> db_;
  // The awkward texts for this engine, set by seed() and read through text().
  std::vector<std::string> texts_;
};

// Instantiates every test for SQLite and PostgreSQL. engine_label names each instance.
INSTANTIATE_TEST_SUITE_P(Engines, StreamedAnswersTest,
                         ::testing::Values(testing::Engine::kSqlite, testing::Engine::kPostgres),
                         testing::engine_label);

// Rows come from the shared order select ordered by created_at and then id, so the sequence is
// fixed on both engines. Each row's tree is built separately by order_tree, and the streamed text
// must match the array of those trees.
TEST_P(StreamedAnswersTest, ShiftOrdersAreWrittenAsTheirTrees) {
  const storage::Rows rows =
      db_->query(orders::order_select() + "WHERE o.shift_id = 't' ORDER BY o.created_at, o.id");
  ASSERT_EQ(rows.size(), 24U);
  json trees = json::array();
  for (const auto& row : rows) trees.push_back(testing::order_tree(row));
  expect_same_answer(orders::orders_json_text(rows), trees);
  // A single order, as the small answers still read it.
  EXPECT_EQ(testing::tree_text(orders::order_to_json(rows[4])),
            testing::tree_text(testing::order_tree(rows[4])));
}

TEST_P(StreamedAnswersTest, ShiftRoutesAreWrittenAsTheirTrees) {
  // Five routes and ten stops are the seeded counts. The stop count confirms that r3 contributes
  // no stops.
  const routes::RouteRows rows = routes::fetch_route_rows(*db_, "t");
  ASSERT_EQ(rows.routes.size(), 5U);
  ASSERT_EQ(rows.stops.size(), 10U);
  expect_same_answer(routes::routes_json_text(rows), testing::routes_tree(rows));
}

TEST_P(StreamedAnswersTest, HeldOrdersAreWrittenAsTheirTrees) {
  const auto held = marketplace::held_intakes(*db_, "s");
  ASSERT_EQ(held.size(), 6U);
  // The held list is rendered at three values of now: 0, 8,500 (between the seeded 8,000 and 9,000
  // instants) and 2^50. The same now is passed to both the tree and the text.
  for (const std::int64_t now : {std::int64_t{0}, std::int64_t{8'500}, std::int64_t{1} << 50}) {
    json trees = json::array();
    for (const auto& record : held) trees.push_back(testing::held_tree(record, now));
    expect_same_answer(marketplace::held_list_text(held, now), trees);
  }
}

TEST_P(StreamedAnswersTest, TheReportIsWrittenAsItsTree) {
  // The gathered input must hold all three seeded couriers, including c3, which has no profile.
  const reports::ReportInput input = reports::gather_report(*db_, "s", "t");
  ASSERT_EQ(input.couriers.size(), 3U);
  // Both fee modes are rendered from the same gathered input. SCOPED_TRACE labels a failure with
  // the mode it came from.
  for (const bool single_fee : {false, true}) {
    SCOPED_TRACE(single_fee ? "one fee per group" : "one fee per order");
    expect_same_answer(reports::report_text({single_fee, input.couriers}),
                       testing::report_tree(input.couriers, single_fee));
  }
}

}  // namespace
}  // namespace zumbra
