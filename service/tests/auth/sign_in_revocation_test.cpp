// A sign-in that ends takes its access tokens and real-time consoles with it:
// sign-out, a password change (for the other sign-ins) and an account
// switched off, on both engines.
#include "dispatch/api_fixture.h"
#include "support/socketio_console.h"

namespace zumbra::dispatch_testing {
namespace {

using nlohmann::json;

constexpr int kSocketWaitMs = 15000;

struct SignIn {
  SignIn(DispatchService& service, const std::string& role)
      : reply(service.sign_in_reply(0, role)),
        api(service.port(), reply.at("accessToken").get<std::string>()),
        console(service.port(), reply.at("accessToken").get<std::string>()) {}
  std::string refresh_token() const { return reply.at("refreshToken"); }

  json reply;
  Api api;
  testing::SocketIoConsole console;
};

int status_of(Api& api) {
  return api.get("/store/me").status;
}

TEST_P(DispatchApiTest, SigningOutEndsThatSignInsAccessAndConsoleButNoOther) {
  SignIn phone(*service_, "CASHIER");
  SignIn counter(*service_, "CASHIER");
  ASSERT_EQ(status_of(phone.api), 200);

  testing::HttpClient client("127.0.0.1", service_->port());
  ASSERT_EQ(client.post_json("/auth/logout", {{"refreshToken", phone.refresh_token()}}).status,
            204);
  EXPECT_EQ(status_of(phone.api), 401);
  EXPECT_EQ(client.post_json("/auth/refresh", {{"refreshToken", phone.refresh_token()}}).status,
            401);
  EXPECT_TRUE(phone.console.wait_until_ended(kSocketWaitMs));
  EXPECT_TRUE(phone.console.disconnected_by_server());
  // A console of the ended sign-in cannot join again either.
  EXPECT_THROW(testing::SocketIoConsole(service_->port(), phone.reply.at("accessToken")),
               std::runtime_error);

  EXPECT_EQ(status_of(counter.api), 200);
  EXPECT_FALSE(counter.console.ended());
}

TEST_P(DispatchApiTest, APasswordChangeEndsTheOtherSignInsAndKeepsTheOneThatMadeIt) {
  SignIn here(*service_, "OWNER");
  SignIn elsewhere(*service_, "OWNER");
  here.api.expect(
      204, here.api.patch("/auth/password", {{"currentPassword", service_->password_of(0, "OWNER")},
                                             {"newPassword", "outra-senha-bem-longa-42"},
                                             {"refreshToken", here.refresh_token()}}));
  EXPECT_EQ(status_of(elsewhere.api), 401);
  EXPECT_TRUE(elsewhere.console.wait_until_ended(kSocketWaitMs));
  EXPECT_EQ(status_of(here.api), 200);
  EXPECT_FALSE(here.console.ended());
  // The kept sign-in still renews, and its new token works.
  testing::HttpClient client("127.0.0.1", service_->port());
  const auto renewed = client.post_json("/auth/refresh", {{"refreshToken", here.refresh_token()}});
  ASSERT_EQ(renewed.status, 200);
  Api fresh(service_->port(), renewed.json().at("accessToken"));
  EXPECT_EQ(status_of(fresh), 200);
}

TEST_P(DispatchApiTest, AnAccountSwitchedOffLosesItsAccessAndConsolesAtOnce) {
  SignIn cashier(*service_, "CASHIER");
  Api owner = service_->sign_in(0, "OWNER");
  const std::string cashier_id = cashier.reply.at("user").at("id");
  owner.expect(200, owner.patch("/user/" + cashier_id + "/active", {{"active", false}}));
  EXPECT_EQ(status_of(cashier.api), 401);
  EXPECT_TRUE(cashier.console.wait_until_ended(kSocketWaitMs));
  // Switched back on, the account signs in again; the ended sign-in stays ended.
  owner.expect(200, owner.patch("/user/" + cashier_id + "/active", {{"active", true}}));
  EXPECT_EQ(status_of(cashier.api), 401);
  Api again = service_->sign_in(0, "CASHIER");
  EXPECT_EQ(status_of(again), 200);
}

}  // namespace
}  // namespace zumbra::dispatch_testing
