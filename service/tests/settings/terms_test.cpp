// The data-use terms: the version in force, the owner's acceptance and who sees it.
#include "settings/store_service.h"

namespace zumbra::settings_testing {
namespace {

using nlohmann::json;

constexpr const char* kVersion = "2026-10-27";

// Walks one store through a refused cashier, an empty body, a stale version and the owner's
// acceptance, and checks after each step what a read returns.
TEST_P(SettingsApiTest, TheOwnerAcceptsTheTermsInForceOnceAndEveryoneSeesByWhomAndWhen) {
  Session owner = service_->sign_in(0, "OWNER");
  Session cashier = service_->sign_in(0, "CASHIER");
  // This is the reply before anyone accepts. The version in force is always filled in, and the
  // three acceptance fields stay null until the owner accepts.
  const json unaccepted = {{"version", kVersion},
                           {"acceptedVersion", nullptr},
                           {"acceptedAt", nullptr},
                           {"acceptedByName", nullptr}};
  // A cashier may read the terms, but the next request shows the cashier may not accept them.
  EXPECT_EQ(cashier.expect(200, cashier.get("/store/terms")), unaccepted);

  const json refused =
      cashier.expect(403, cashier.post("/store/terms/accept", {{"version", kVersion}}));
  EXPECT_EQ(message_of(refused),
            "Somente o proprietário da loja pode aceitar o termo de uso de dados.");
  // A body with no version is refused for the missing field, with its own code, before any version
  // is compared.
  EXPECT_EQ(owner.expect(400, owner.post("/store/terms/accept", json::object())).at("code"),
            "MISSING_FIELD");
  // Sending a version other than the one in force gives 409. The read that follows shows that this
  // refusal recorded nothing.
  const json stale =
      owner.expect(409, owner.post("/store/terms/accept", {{"version", "2025-01-01"}}));
  EXPECT_EQ(message_of(stale),
            "O termo de uso de dados em vigor mudou. Atualize o painel para ler e aceitar a "
            "versão nova.");
  EXPECT_EQ(owner.expect(200, owner.get("/store/terms")), unaccepted);

  const json accepted =
      owner.expect(200, owner.post("/store/terms/accept", {{"version", kVersion}}));
  EXPECT_EQ(accepted.at("version"), kVersion);
  EXPECT_EQ(accepted.at("acceptedVersion"), kVersion);
  EXPECT_EQ(accepted.at("acceptedByName"), "Dono Demo");
  // The acceptance time is checked by its shape only, since its value comes from the service
  // clock. The shape is 24 characters ending in Z, a UTC timestamp with milliseconds.
  const std::string at = accepted.at("acceptedAt").get<std::string>();
  EXPECT_EQ(at.size(), 24u) << at;  // 2026-12-15T12:00:00.000Z
  EXPECT_EQ(at.back(), 'Z');

  // A second click records nothing new: the first acceptance stands.
  EXPECT_EQ(owner.expect(200, owner.post("/store/terms/accept", {{"version", kVersion}})),
            accepted);
  // The cashier's read equals the owner's accept reply, so every role in the store sees the same
  // record.
  EXPECT_EQ(cashier.expect(200, cashier.get("/store/terms")), accepted);

  // Acceptance is per store.
  Session other = service_->sign_in(1, "CASHIER");
  EXPECT_EQ(other.expect(200, other.get("/store/terms")), unaccepted);
  // Couriers have no say in the store's terms.
  Session courier = service_->sign_in(0, "MOTOBOY");
  EXPECT_EQ(courier.get("/store/terms").status, 403);
  EXPECT_EQ(courier.post("/store/terms/accept", {{"version", kVersion}}).status, 403);
}

// A service whose terms in force are newer than the panel that asks.
class NewerTermsTest : public SettingsApiTest {
 protected:
  // Starts the service with a newer version in force, which the first check of the test below
  // confirms through a read.
  std::vector<std::string> extra_flags() const override {
    return {"--data-terms-version", "2027-03-01"};
  }
};

TEST_P(NewerTermsTest, APanelCarryingOlderTermsCannotAcceptThem) {
  Session owner = service_->sign_in(0, "OWNER");
  EXPECT_EQ(owner.expect(200, owner.get("/store/terms")).at("version"), "2027-03-01");
  EXPECT_EQ(
      owner.expect(409, owner.post("/store/terms/accept", {{"version", kVersion}})).at("code"),
      "TERMS_VERSION_CHANGED");
  const json accepted =
      owner.expect(200, owner.post("/store/terms/accept", {{"version", "2027-03-01"}}));
  EXPECT_EQ(accepted.at("acceptedVersion"), "2027-03-01");
}

// Runs the newer-terms case on both engines. The name lambda gives each instance a readable suffix
// instead of an index.
INSTANTIATE_TEST_SUITE_P(Engines, NewerTermsTest,
                         ::testing::Values(Engine::kSqlite, Engine::kPostgres),
                         [](const auto& info) {
                           return info.param == Engine::kSqlite ? "Sqlite" : "Postgres";
                         });

}  // namespace
}  // namespace zumbra::settings_testing
