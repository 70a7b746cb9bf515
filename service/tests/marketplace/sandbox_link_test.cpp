// The two links the service can hold: the sandbox records what it is told and reports iFood's
// side of the stored links, store by store; with no marketplace every call answers that the
// integration is off.
#include <gtest/gtest.h>

#include "http/api_error.h"
#include "marketplace/ifood/ifood_error.h"
#include "marketplace/link_failure.h"
#include "marketplace/marketplace_link.h"
#include "marketplace/sandbox/sandbox_marketplace.h"
#include "storage/sqlite_database.h"
#include "support/temp_dir.h"

namespace zumbra::marketplace {
namespace {

// The sandbox keeps its orders' details in storage; these cases never reach it.
struct SandboxAlone {
  testing::TempDir dir;
  // Members initialise in declaration order, so the directory exists before the database file
  // opens in it, and the sandbox gets an open database; destruction runs in reverse.
  storage::SqliteDatabase db{dir.path() / "zumbra.db", 1};
  SandboxMarketplace sandbox{db};
};

// iFood's side of a sandbox store in the short form: its name, whether it is open, and why not.
sandbox::MerchantInput merchant(std::optional<std::string> ifood_name, std::optional<bool> open,
                                std::string message) {
  sandbox::MerchantInput input;
  input.ifood_name = std::move(ifood_name);
  // An absent open marks the state unknown; value_or(false) then stores kClosed, so only an
  // explicit true gives kOk.
  input.setup.state_unknown = !open.has_value();
  input.setup.state =
      open.value_or(false) ? sandbox::StoreState::kOk : sandbox::StoreState::kClosed;
  input.setup.message = std::move(message);
  return input;
}

TEST(SandboxLink, RecordsWhatItIsToldPerStore) {
  SandboxAlone alone;
  SandboxMarketplace& sandbox = alone.sandbox;
  // The notices go through the base MarketplaceLink reference, as the service would send them,
  // while notices() is read from the concrete type.
  MarketplaceLink& link = sandbox;
  link.tell("loja-a", "pedido-1", Notice::kDispatched);
  link.tell("loja-a", "pedido-2", Notice::kReadyForPickup);
  link.tell("loja-b", "pedido-3", Notice::kDelivered);

  const auto told = sandbox.notices("loja-a");
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[0].external_order_id, "pedido-1");
  EXPECT_EQ(notice_name(told[0].notice), "DISPATCHED");
  EXPECT_EQ(notice_name(told[1].notice), "READY_FOR_PICKUP");
  // Only the timestamp's presence is checked, as a positive value, not its exact time.
  EXPECT_GT(told[0].at_ms, 0);
  EXPECT_EQ(sandbox.notices("loja-b").size(), 1u);
  // A store that was never told anything gives an empty list, not an error.
  EXPECT_TRUE(sandbox.notices("loja-c").empty());
  for (const Notice notice : {Notice::kReadyForPickup, Notice::kDispatched, Notice::kDelivered}) {
    EXPECT_TRUE(link.carries(notice));
    // Each carried notice's name maps back to the same notice.
    EXPECT_EQ(notice_named(notice_name(notice)), notice);
  }
  // CONFIRMED is not a notice name, so the lookup gives nullopt.
  EXPECT_EQ(notice_named("CONFIRMED"), std::nullopt);
}

TEST(SandboxLink, ReportsIfoodsSideOfEachStoredLinkAndReplacesTheirStatus) {
  SandboxAlone alone;
  SandboxMarketplace& sandbox = alone.sandbox;
  sandbox.stores().put("loja-a", "m1", merchant("Centro", true, ""));
  sandbox.stores().put("loja-a", "m2",
                       merchant(std::nullopt, std::nullopt, "Sem resposta do iFood"));
  // A second put for loja-a and m1 replaces its status, so the closed state and its message below
  // come from this call.
  sandbox.stores().put("loja-a", "m1", merchant("Centro", false, "Fora do horário"));
  sandbox.stores().put("loja-b", "m9", merchant("Outra", true, ""));

  const std::vector<MerchantLink> links = {{"m1", "Loja Centro", std::nullopt},
                                           {"m2", "Loja Sul", std::nullopt},
                                           {"m9", "De outra loja", std::nullopt}};
  // One state comes back per link, in the order of the links passed, whether or not the store
  // knows the merchant.
  const auto states = sandbox.merchants("loja-a", links);
  ASSERT_EQ(states.size(), 3u);
  EXPECT_EQ(states[0].merchant_id, "m1");
  EXPECT_TRUE(states[0].authorised);
  EXPECT_EQ(states[0].ifood_name, "Centro");
  EXPECT_EQ(states[0].open, false);
  EXPECT_EQ(states[0].message, "Fora do horário");
  EXPECT_TRUE(states[1].authorised);
  // m2's unknown state comes back as open nullopt, yet it still counts as authorised.
  EXPECT_EQ(states[1].open, std::nullopt);
  // Another store's iFood store is unknown to this one.
  EXPECT_FALSE(states[2].authorised);
  EXPECT_EQ(states[2].open, std::nullopt);
  // An unknown store with no links gives an empty list.
  EXPECT_TRUE(sandbox.merchants("loja-c", {}).empty());
}

TEST(SandboxLink, AnUnknownIfoodStoreIsIfoodsNotFound) {
  SandboxAlone alone;
  SandboxMarketplace& sandbox = alone.sandbox;
  sandbox.stores().put("loja-a", "m1", merchant("Centro", true, ""));
  // The registration's name holds the ifood_name given to put.
  EXPECT_EQ(sandbox.merchant("loja-a", "m1").registration.at("name"), "Centro");
  try {
    sandbox.merchant("loja-b", "m1");
    // ADD_FAILURE is non-fatal, so a lookup that wrongly succeeds is reported and the test goes
    // on.
    ADD_FAILURE() << "found another store's iFood store";
  } catch (const ifood::IfoodError& error) {
    EXPECT_EQ(error.failure().code, "IFOOD_NOT_FOUND");
    EXPECT_EQ(error.failure().status, 404);
  }
}

TEST(NoMarketplace, EveryCallAnswersThatTheIntegrationIsOff) {
  NoMarketplace none;
  // Covers every MarketplaceLink call, tell included, each with plausible arguments.
  const std::vector<std::function<void()>> calls = {
      [&] {
        none.merchants("loja-a", {{"m1", "Centro", std::nullopt}});
      },
      [&] { none.merchant("loja-a", "m1"); },
      [&] { none.pauses("loja-a", "m1"); },
      [&] { none.create_pause("loja-a", "m1", "Chuva", 0, 30, -180); },
      [&] { none.end_pause("loja-a", "m1", "p1"); },
      [&] { none.opening_hours("loja-a", "m1"); },
      [&] { none.replace_opening_hours("loja-a", "m1", {}); },
      [&] { none.order_details("loja-a", "pedido-1"); },
      [&] { none.cancellation_reasons("loja-a", "pedido-1"); },
      [&] { none.request_cancellation("loja-a", "pedido-1", "501", ""); },
      [&] { none.tell("loja-a", "pedido-1", Notice::kDispatched); },
  };
  for (std::size_t i = 0; i < calls.size(); ++i) {
    try {
      calls[i]();
      // The index in the message and in each check below tells which call misbehaved.
      ADD_FAILURE() << "call " << i << " answered without a marketplace";
    } catch (const ifood::IfoodError& error) {
      EXPECT_EQ(error.failure().status, 503) << i;
      EXPECT_EQ(error.failure().code, "IFOOD_NOT_CONFIGURED") << i;
      EXPECT_EQ(error.failure().message, "A integração com o iFood não está ativa neste servidor.")
          << i;
    }
  }
  // carries answers false rather than throwing, unlike every call above.
  EXPECT_FALSE(none.carries(Notice::kDispatched));
}

TEST(LinkFailure, ReachesTheConsoleWithItsStatusCodeSentenceAndRetryTime) {
  // A failure's retry time becomes exactly one Retry-After header holding the seconds as text, so
  // 7 becomes "7".
  const auto limited = api_error_of({429, "IFOOD_RATE_LIMITED", "Muitas consultas.", 7});
  EXPECT_EQ(limited.status(), 429);
  EXPECT_EQ(limited.code(), "IFOOD_RATE_LIMITED");
  EXPECT_EQ(limited.message(), "Muitas consultas.");
  ASSERT_EQ(limited.headers().size(), 1u);
  EXPECT_EQ(limited.headers()[0], (std::pair<std::string, std::string>{"Retry-After", "7"}));
  EXPECT_TRUE(
      api_error_of({502, "IFOOD_UNAVAILABLE", "Fora do ar.", std::nullopt}).headers().empty());

  NoMarketplace none;
  try {
    // through_link turns the IfoodError into an http::ApiError with the same status and code.
    through_link([&] { return none.pauses("loja-a", "m1"); });
    ADD_FAILURE() << "the failure did not come through";
  } catch (const http::ApiError& error) {
    EXPECT_EQ(error.status(), 503);
    EXPECT_EQ(error.code(), "IFOOD_NOT_CONFIGURED");
  }
  // A call that succeeds has its result passed through unchanged.
  EXPECT_EQ(through_link([] { return 42; }), 42);
}

}  // namespace
}  // namespace zumbra::marketplace
