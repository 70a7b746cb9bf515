// How the sandbox answers for an iFood store: the state shorthand, the operations it expands
// to, pauses that close the store, and iFood's delay before its lists show a change.
#include <gtest/gtest.h>

#include "marketplace/sandbox/merchant_model.h"

namespace zumbra::marketplace::sandbox {
namespace {

// Times are milliseconds; kNow is a fixed instant, so every case is deterministic.
constexpr std::int64_t kNow = 1'800'000'000'000;
constexpr std::int64_t kMinute = 60'000;

// Builds a pause with a fixed reason. The arguments are the id, start, end, creation time, and the
// optional time it was ended.
SandboxPause pause(std::string id, std::int64_t start, std::int64_t end, std::int64_t created,
                   std::optional<std::int64_t> ended = std::nullopt) {
  return {std::move(id), "Falta de motoboys", start, end, created, ended};
}

// With no explicit operations, the view lists delivery then takeout on ifood-app. Each operation
// takes the setup's state name, validations and availability. OK and WARNING sell, and WARNING's
// message is dropped. CLOSED and ERROR do not sell and keep their message. state_unknown leaves
// open and available empty but keeps the message.
TEST(SandboxMerchantModel, StateShorthandGivesOperationsAndStatus) {
  struct Case {
    const char* name;
    MerchantSetup setup;
    std::optional<bool> open;
    std::string message;
    std::optional<bool> available;
  };
  const ifood::Validation no_bank{"ERROR", "Conta bancária pendente", "Cadastre no Portal"};
  const std::vector<Case> cases = {
      {"ok", {}, true, "", true},
      {"warning still sells and hides its message",
       {.state = StoreState::kWarning, .message = "Muitos pedidos atrasados"},
       true,
       "",
       true},
      {"closed",
       {.state = StoreState::kClosed, .message = "Fora do horário"},
       false,
       "Fora do horário",
       false},
      {"error with validations",
       {.state = StoreState::kError, .message = "Loja com pendências", .validations = {no_bank}},
       false,
       "Loja com pendências",
       false},
      {"unknown keeps the message",
       {.state_unknown = true, .message = "Sem sinal"},
       std::nullopt,
       "Sem sinal",
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No pauses and a zero delay, so only the setup decides the view.
    const MerchantView view = merchant_view(c.setup, {}, kNow, 0);
    EXPECT_EQ(view.open, c.open);
    EXPECT_EQ(view.message, c.message);
    ASSERT_EQ(view.operations.size(), 2u);
    EXPECT_EQ(view.operations[0].operation, "delivery");
    EXPECT_EQ(view.operations[1].operation, "takeout");
    for (const auto& operation : view.operations) {
      EXPECT_EQ(operation.sales_channel, "ifood-app");
      EXPECT_EQ(operation.available, c.available);
      EXPECT_EQ(operation.state, store_state_name(c.setup.state));
      EXPECT_EQ(operation.validations.size(), c.setup.validations.size());
    }
  }
}

// Given operations replace the shorthand, and the store is open when any operation is available.
// When none is, the message comes from the failing operation, since the one with unknown
// availability has no message. An empty list leaves open unknown.
TEST(SandboxMerchantModel, GivenOperationsDecideTheStatusAsIfoodsWouldBeRead) {
  const ifood::OperationStatus delivery_down{"delivery",         "ifood-app", false, "ERROR",
                                             "Entrega suspensa", "",          {}};
  const ifood::OperationStatus takeout_up{"takeout", "ifood-app", true, "OK", "", "", {}};
  const ifood::OperationStatus silent{"takeout", "ifood-app", std::nullopt, "OK", "", "", {}};

  MerchantSetup one_sells{.operations = std::vector{delivery_down, takeout_up}};
  EXPECT_EQ(merchant_view(one_sells, {}, kNow, 0).open, true);
  EXPECT_EQ(merchant_view(one_sells, {}, kNow, 0).message, "");

  MerchantSetup none_sells{.operations = std::vector{silent, delivery_down}};
  const auto closed = merchant_view(none_sells, {}, kNow, 0);
  EXPECT_EQ(closed.open, false);
  EXPECT_EQ(closed.message, "Entrega suspensa");

  MerchantSetup nothing_listed{.operations = std::vector<ifood::OperationStatus>{}};
  EXPECT_EQ(merchant_view(nothing_listed, {}, kNow, 0).open, std::nullopt);
}

// A running pause overrides even WARNING: every operation becomes CLOSED and unavailable, with
// "Loja pausada: " plus the pause reason as its message.
TEST(SandboxMerchantModel, ARunningPauseClosesEveryOperationWithItsReason) {
  const MerchantSetup setup{.state = StoreState::kWarning, .message = "Aviso"};
  const auto running = pause("p1", kNow - kMinute, kNow + 29 * kMinute, kNow - kMinute);
  const auto view = merchant_view(setup, {running}, kNow, 0);
  EXPECT_EQ(view.open, false);
  EXPECT_EQ(view.message, "Loja pausada: Falta de motoboys");
  for (const auto& operation : view.operations) {
    EXPECT_EQ(operation.available, false);
    EXPECT_EQ(operation.state, "CLOSED");
    EXPECT_EQ(operation.message, view.message);
  }
  // A scheduled pause, or one already over, leaves the store selling.
  const auto later = pause("p2", kNow + kMinute, kNow + 30 * kMinute, kNow - kMinute);
  // This pause ends exactly at kNow, so its end counts as past and it no longer closes the store.
  const auto over = pause("p3", kNow - 30 * kMinute, kNow, kNow - 30 * kMinute);
  EXPECT_EQ(merchant_view(setup, {later, over}, kNow, 0).open, true);
  // A closed store stays closed for its own reason once its pause is over.
  EXPECT_EQ(
      merchant_view({.state = StoreState::kClosed, .message = "Fora do horário"}, {over}, kNow, 0)
          .message,
      "Fora do horário");
}

// With a 2-minute delay, "novo" was created 1 minute ago, so it is not listed yet. "encerrado"
// ended 1 minute ago, so it is still listed. "encerrado-antes" ended 3 minutes ago, so it is gone,
// and "antigo" is listed. In both calls the survivors keep the order they were given in.
TEST(SandboxMerchantModel, ListsShowChangesOnlyAfterTheDelay) {
  const std::int64_t delay = 2 * kMinute;
  const auto fresh = pause("novo", kNow, kNow + 30 * kMinute, kNow - kMinute);
  const auto old = pause("antigo", kNow - 10 * kMinute, kNow + 20 * kMinute, kNow - 10 * kMinute);
  const auto just_ended = pause("encerrado", kNow - 10 * kMinute, kNow + 20 * kMinute,
                                kNow - 10 * kMinute, kNow - kMinute);
  const auto long_ended = pause("encerrado-antes", kNow - 10 * kMinute, kNow + 20 * kMinute,
                                kNow - 10 * kMinute, kNow - 3 * kMinute);
  const auto shown = visible_pauses({fresh, just_ended, old, long_ended}, kNow, delay);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].id, "encerrado");  // iFood still lists it: the end is a minute old
  EXPECT_EQ(shown[1].id, "antigo");

  // Without a delay the lists follow at once; a pause past its end is never listed.
  const auto expired = pause("vencido", kNow - 40 * kMinute, kNow - kMinute, kNow - 40 * kMinute);
  // With zero delay the new pause shows at once and the ended one disappears; "vencido" is past
  // its end.
  const auto now_shown = visible_pauses({old, fresh, just_ended, expired}, kNow, 0);
  ASSERT_EQ(now_shown.size(), 2u);
  EXPECT_EQ(now_shown[0].id, "antigo");
  EXPECT_EQ(now_shown[1].id, "novo");

  // The status follows the same delay: a pause just created does not close the store yet.
  const auto running_now = pause("agora", kNow - kMinute, kNow + 29 * kMinute, kNow - kMinute);
  // running_now was created 1 minute before kNow, so with the 2-minute delay it is still hidden.
  // One minute later it is exactly 2 minutes old, shows, and closes the store.
  EXPECT_EQ(merchant_view({}, {running_now}, kNow, delay).open, true);
  EXPECT_EQ(merchant_view({}, {running_now}, kNow + kMinute, delay).open, false);
}

// Names are exact upper-case words; lower case and the empty string give nothing.
TEST(SandboxMerchantModel, StateNamesReadBack) {
  for (const char* name : {"OK", "WARNING", "CLOSED", "ERROR"}) {
    const auto state = store_state_named(name);
    ASSERT_TRUE(state) << name;
    EXPECT_EQ(store_state_name(*state), name);
  }
  EXPECT_FALSE(store_state_named("ok"));
  EXPECT_FALSE(store_state_named(""));
}

}  // namespace
}  // namespace zumbra::marketplace::sandbox
