// The two links the service can hold: the sandbox records what it is told and reports the iFood
// stores set on it, store by store; with no marketplace nothing can be told.
#include <gtest/gtest.h>

#include "http/api_error.h"
#include "marketplace/marketplace_link.h"
#include "marketplace/sandbox_link.h"

namespace zumbra::marketplace {
namespace {

TEST(SandboxLink, RecordsWhatItIsToldPerStore) {
  SandboxMarketplace sandbox;
  MarketplaceLink& link = sandbox;
  link.tell("loja-a", "pedido-1", Notice::kDispatched);
  link.tell("loja-a", "pedido-2", Notice::kReadyForPickup);
  link.tell("loja-b", "pedido-3", Notice::kConfirmed);

  const auto told = sandbox.notices("loja-a");
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[0].external_order_id, "pedido-1");
  EXPECT_EQ(notice_name(told[0].notice), "DISPATCHED");
  EXPECT_EQ(notice_name(told[1].notice), "READY_FOR_PICKUP");
  EXPECT_GT(told[0].at_ms, 0);
  EXPECT_EQ(sandbox.notices("loja-b").size(), 1u);
  EXPECT_TRUE(sandbox.notices("loja-c").empty());
}

TEST(SandboxLink, ReportsTheMerchantsOfEachStoreAndReplacesTheirStatus) {
  SandboxMarketplace sandbox;
  sandbox.set_merchant("loja-a", {"m1", "Centro", true, ""});
  sandbox.set_merchant("loja-a", {"m2", std::nullopt, std::nullopt, "Sem resposta do iFood"});
  sandbox.set_merchant("loja-a", {"m1", "Centro", false, "Fora do horário"});
  sandbox.set_merchant("loja-b", {"m9", "Outra", true, ""});

  const auto statuses = sandbox.merchant_statuses("loja-a");
  ASSERT_EQ(statuses.size(), 2u);
  EXPECT_EQ(statuses[0].merchant_id, "m1");
  EXPECT_EQ(statuses[0].open, false);
  EXPECT_EQ(statuses[0].message, "Fora do horário");
  EXPECT_EQ(statuses[1].open, std::nullopt);
  EXPECT_TRUE(sandbox.merchant_statuses("loja-c").empty());
}

TEST(NoMarketplace, HasNoStoresAndRefusesToTell) {
  NoMarketplace none;
  EXPECT_TRUE(none.merchant_statuses("loja-a").empty());
  try {
    none.tell("loja-a", "pedido-1", Notice::kDispatched);
    ADD_FAILURE() << "told nobody";
  } catch (const http::ApiError& error) {
    EXPECT_EQ(error.status(), 409);
    EXPECT_EQ(error.message(), "Esta loja não está ligada ao iFood.");
  }
}

}  // namespace
}  // namespace zumbra::marketplace
