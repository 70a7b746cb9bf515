// iFood's side of the sandbox's stores as the service reads and changes it: the list against
// the stored links, details, pauses that iFood shows late, the week of opening hours, and
// failures asked for by tests.
#include <gtest/gtest.h>

#include "marketplace/ifood/ifood_error.h"
#include "marketplace/sandbox/sandbox_merchants.h"

namespace zumbra::marketplace::sandbox {
namespace {

// kStart is the fixed start of the test clock in epoch milliseconds; kMinute is 60,000 ms, the
// unit used to move it.
constexpr std::int64_t kStart = 1'800'000'000'000;
constexpr std::int64_t kMinute = 60'000;

// put targets the store "loja" unless a test calls merchants_.put directly for another store.
class SandboxMerchantsTest : public ::testing::Test {
 protected:
  std::int64_t now_ = kStart;
  // The clock lambda reads now_ on every call, so a test moves the sandbox's time just by adding
  // to now_.
  SandboxMerchants merchants_{[this] { return now_; }};

  void put(const std::string& id, MerchantInput input = {}) {
    merchants_.put("loja", id, std::move(input));
  }
};

// Runs the call and returns the Failure its IfoodError carries. If nothing is thrown it records a
// non-fatal test failure and returns a value-initialised Failure, so the test goes on. Other
// exception types pass through.
template <class Call>
ifood::Failure failure_of(Call call) {
  try {
    call();
  } catch (const ifood::IfoodError& error) {
    return error.failure();
  }
  ADD_FAILURE() << "the call did not fail";
  return {};
}

// The answer holds one state for each link given, in the order given. m4 belongs to "outra-loja",
// so for "loja" it reads like m3, which was never authorised.
TEST_F(SandboxMerchantsTest, TheListAnswersForEveryLinkWithIfoodsSide) {
  put("m1", {.ifood_name = "Pizzaria Centro", .setup = {.state = StoreState::kOk}});
  put("m2", {.registration = {{"name", "Pizzaria Norte"}},
             .setup = {.state = StoreState::kClosed, .message = "Fora do horário"}});
  put("m3", {.authorised = false});
  merchants_.put("outra-loja", "m4", {});

  const auto states = merchants_.states("loja", {{"m1", "Centro", std::nullopt},
                                                 {"m2", "Norte", std::nullopt},
                                                 {"m3", "Sul", std::nullopt},
                                                 {"m4", "De outra loja", std::nullopt}});
  ASSERT_EQ(states.size(), 4u);
  EXPECT_TRUE(states[0].authorised);
  EXPECT_EQ(states[0].ifood_name, "Pizzaria Centro");
  EXPECT_EQ(states[0].open, true);
  // An open, authorised store answers with an empty message, not a missing one.
  EXPECT_EQ(states[0].message, "");
  // m2 has no ifood_name, so its name is taken from its registration.
  EXPECT_EQ(states[1].ifood_name, "Pizzaria Norte");
  EXPECT_EQ(states[1].open, false);
  EXPECT_EQ(states[1].message, "Fora do horário");
  for (const std::size_t i : {2u, 3u}) {  // not authorised, or not this store's at iFood
    EXPECT_FALSE(states[i].authorised);
    EXPECT_EQ(states[i].open, std::nullopt);
    EXPECT_NE(states[i].message.find("ainda não autorizou"), std::string::npos);
  }
}

// A status fault spent once leaves only the first store checked, m1, unknown with the reason; m2
// still reads as open.
TEST_F(SandboxMerchantsTest, AStatusFaultLeavesOneStoreUnknownAndAListFaultFailsTheWhole) {
  put("m1");
  put("m2");
  merchants_.add_fault("loja", {FaultOperation::kStatus, {"IFOOD_UNAVAILABLE", 1, std::nullopt}});
  const std::vector<MerchantLink> links = {{"m1", "A", std::nullopt}, {"m2", "B", std::nullopt}};
  const auto states = merchants_.states("loja", links);
  EXPECT_EQ(states[0].open, std::nullopt);
  EXPECT_EQ(states[0].message,
            "O iFood está indisponível no momento. Tente novamente em instantes.");
  EXPECT_EQ(states[1].open, true);

  // A merchants fault fails the whole states call rather than one entry. Spent after one call, it
  // lets the next call list both links.
  merchants_.add_fault("loja",
                       {FaultOperation::kMerchants, {"IFOOD_NOT_RELEASED", 1, std::nullopt}});
  EXPECT_EQ(failure_of([&] { merchants_.states("loja", links); }).code, "IFOOD_NOT_RELEASED");
  EXPECT_EQ(merchants_.states("loja", links).size(), 2u);
}

// An ERROR store reads as closed with its message, and its registration fields come back.
// operations has two entries, the first carrying the validation given.
TEST_F(SandboxMerchantsTest, DetailsNeedAStoreIfoodKnowsAndAuthorised) {
  put("m1", {.registration = {{"name", "Pizzaria"}, {"corporateName", "Pizzaria LTDA"}},
             .setup = {.state = StoreState::kError,
                       .message = "Loja com pendências",
                       .validations = {{"ERROR", "Conta bancária", "Cadastre"}}}});
  put("m2", {.authorised = false});
  const MerchantDetail detail = merchants_.detail("loja", "m1");
  EXPECT_EQ(detail.open, false);
  EXPECT_EQ(detail.message, "Loja com pendências");
  EXPECT_EQ(detail.registration["corporateName"], "Pizzaria LTDA");
  ASSERT_EQ(detail.operations.size(), 2u);
  EXPECT_EQ(detail.operations[0].validations[0].message, "Conta bancária");

  // An unauthorised merchant gives IFOOD_NOT_RELEASED. An unknown id, or a merchant asked for
  // under a store that did not put it, gives IFOOD_NOT_FOUND.
  EXPECT_EQ(failure_of([&] { merchants_.detail("loja", "m2"); }).code, "IFOOD_NOT_RELEASED");
  EXPECT_EQ(failure_of([&] { merchants_.detail("loja", "nenhuma"); }).code, "IFOOD_NOT_FOUND");
  EXPECT_EQ(failure_of([&] { merchants_.detail("outra-loja", "m1"); }).code, "IFOOD_NOT_FOUND");
}

TEST_F(SandboxMerchantsTest, PausesCloseTheStoreAndShowInListsAfterTheDelay) {
  put("m1", {.visibility_delay_ms = 2 * kMinute});
  // A 30-minute pause spans 30 × 60,000 = 1,800,000 ms. rfind at position 0 checks that the id
  // starts with "sandbox-pause-".
  const Pause created = merchants_.create_pause("loja", "m1", "Falta de motoboys", now_, 30);
  EXPECT_EQ(created.id.rfind("sandbox-pause-", 0), 0u);
  EXPECT_EQ(created.end_ms - created.start_ms, 30 * kMinute);
  // iFood holds it at once; its lists and status catch up two minutes later.
  EXPECT_EQ(merchants_.pauses_held("loja", "m1").size(), 1u);
  EXPECT_TRUE(merchants_.pauses("loja", "m1").empty());
  EXPECT_EQ(merchants_.detail("loja", "m1").open, true);
  // After the two-minute delay the pause is listed, and the detail shows the store closed with the
  // pause's reason.
  now_ += 2 * kMinute;
  ASSERT_EQ(merchants_.pauses("loja", "m1").size(), 1u);
  const MerchantDetail paused = merchants_.detail("loja", "m1");
  EXPECT_EQ(paused.open, false);
  EXPECT_EQ(paused.message, "Loja pausada: Falta de motoboys");

  // Ending the pause removes it from what iFood holds at once, but lists keep it until the same
  // delay has passed. A second end on it is IFOOD_NOT_FOUND.
  merchants_.end_pause("loja", "m1", created.id);
  EXPECT_TRUE(merchants_.pauses_held("loja", "m1").empty());
  EXPECT_EQ(merchants_.pauses("loja", "m1").size(), 1u);  // still listed for a while
  EXPECT_EQ(failure_of([&] { merchants_.end_pause("loja", "m1", created.id); }).code,
            "IFOOD_NOT_FOUND");
  now_ += 2 * kMinute;
  EXPECT_TRUE(merchants_.pauses("loja", "m1").empty());
  EXPECT_EQ(merchants_.detail("loja", "m1").open, true);
}

// With no visibility delay the pause closes the store at once. At exactly its 15 minutes it has
// ended by itself and the store is open again.
TEST_F(SandboxMerchantsTest, APauseEndsByItselfAndUnknownPausesAreNotFound) {
  put("m1");
  merchants_.create_pause("loja", "m1", "Muitos pedidos", now_, 15);
  EXPECT_EQ(merchants_.detail("loja", "m1").open, false);
  now_ += 15 * kMinute;
  EXPECT_TRUE(merchants_.pauses("loja", "m1").empty());
  EXPECT_EQ(merchants_.detail("loja", "m1").open, true);
  // An id never created gets IFOOD_NOT_FOUND with the pause's own message.
  const auto failure = failure_of([&] { merchants_.end_pause("loja", "m1", "sandbox-pause-999"); });
  EXPECT_EQ(failure.code, "IFOOD_NOT_FOUND");
  EXPECT_EQ(failure.message, "O iFood não encontrou esta pausa.");
}

// A merchant just put has seven intervals, one per day from Monday to Sunday, each 11:00 to 23:00.
TEST_F(SandboxMerchantsTest, HoursStartEveryDayElevenToElevenAndComeBackAsIfoodKeepsThem) {
  put("m1");
  const auto week = merchants_.hours("loja", "m1");
  ASSERT_EQ(week.size(), 7u);
  EXPECT_EQ(week.front(), (ifood::HoursInterval{"MONDAY", "11:00", "23:00"}));
  EXPECT_EQ(week.back(), (ifood::HoursInterval{"SUNDAY", "11:00", "23:00"}));

  const std::vector<ifood::HoursInterval> wanted = {
      {"SUNDAY", "18:00", "00:00"}, {"MONDAY", "11:00", "15:00"}, {"MONDAY", "18:00", "23:30"}};
  // replace_hours returns the week it saved sorted into week order: the SUNDAY interval given
  // first moves after both MONDAY ones. hours reads back the same order.
  const auto saved = merchants_.replace_hours("loja", "m1", wanted);
  const std::vector<ifood::HoursInterval> in_week_order = {
      {"MONDAY", "11:00", "15:00"}, {"MONDAY", "18:00", "23:30"}, {"SUNDAY", "18:00", "00:00"}};
  EXPECT_EQ(saved, in_week_order);
  EXPECT_EQ(merchants_.hours("loja", "m1"), in_week_order);

  // Seeding replaces the week as given; a merchant put again keeps its week.
  merchants_.seed_hours("loja", "m1", {{"FRIDAY", "19:00", "23:00"}});
  put("m1", {.setup = {.state = StoreState::kClosed}});
  EXPECT_EQ(merchants_.hours("loja", "m1").size(), 1u);

  // An hours fault carries retry_after_seconds 12 into the Failure. The failed replace leaves the
  // seeded week as it was.
  merchants_.add_fault("loja", {FaultOperation::kHours, {"IFOOD_RATE_LIMITED", 1, 12}});
  const auto limited = failure_of([&] { merchants_.replace_hours("loja", "m1", wanted); });
  EXPECT_EQ(limited.code, "IFOOD_RATE_LIMITED");
  EXPECT_EQ(limited.retry_after_seconds, 12);
  EXPECT_EQ(merchants_.hours("loja", "m1").size(), 1u);  // nothing changed by the failed call
}

// A kAny fault with times 2 fails the next two calls whatever their operation, a pauses read then
// a tell check, and the third call passes.
TEST_F(SandboxMerchantsTest, AnyFaultHitsTheNextCallWhateverItIs) {
  put("m1");
  merchants_.add_fault("loja", {FaultOperation::kAny, {"IFOOD_UNAVAILABLE", 2, std::nullopt}});
  EXPECT_EQ(failure_of([&] { merchants_.pauses("loja", "m1"); }).code, "IFOOD_UNAVAILABLE");
  EXPECT_EQ(failure_of([&] {
              merchants_.fail_if_asked("loja", FaultOperation::kTell, ifood::Subject::kOrder);
            }).code,
            "IFOOD_UNAVAILABLE");
  EXPECT_NO_THROW(merchants_.pauses("loja", "m1"));
  // Another store's faults are its own.
  merchants_.add_fault("outra", {FaultOperation::kAny, {"IFOOD_UNAVAILABLE", 1, std::nullopt}});
  EXPECT_NO_THROW(merchants_.pauses("loja", "m1"));
}

// remove answers true when it removes the merchant and false when it is already gone. After that,
// calls about the merchant give IFOOD_NOT_FOUND.
TEST_F(SandboxMerchantsTest, RemovedStoresAreUnknownToIfood) {
  put("m1");
  EXPECT_TRUE(merchants_.knows("loja", "m1"));
  EXPECT_TRUE(merchants_.remove("loja", "m1"));
  EXPECT_FALSE(merchants_.remove("loja", "m1"));
  EXPECT_FALSE(merchants_.knows("loja", "m1"));
  EXPECT_EQ(failure_of([&] { merchants_.hours("loja", "m1"); }).code, "IFOOD_NOT_FOUND");
}

}  // namespace
}  // namespace zumbra::marketplace::sandbox
