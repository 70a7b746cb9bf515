/*
 * Runs Bridge::handle_message end to end with the real app-info and URL-opener commands and a
 * recording opener, collecting the scripts the bridge hands back for the page. Each reply is a
 * settle_script call guarded by window.__ZUMBRA__&&, so it does nothing in a page without the
 * bridge. Messages from a foreign origin or window, or with no readable id, get no reply at all.
 * Refused or failed requests are settled with false. The restart command answers the page before
 * its callback runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/identity.h"
#include "bridge/app_commands.h"
#include "bridge/bridge.h"
#include "bridge/page_scripts.h"
#include "bridge/process_commands.h"

namespace zumbra::bridge {
namespace {

// Stands in for the desktop's URL handler, which must not start a browser here.
class RecordingOpener : public platform::UrlOpener {
 public:
  // Records each address and returns failure, which stays empty unless a test sets it. A non-empty
  // return is treated as a failed open.
  std::string open(const std::string& url) override {
    opened.push_back(url);
    return failure;
  }
  std::vector<std::string> opened;
  std::string failure;
};

class BridgeTest : public testing::Test {
 protected:
  BridgeTest() {
    auto commands = std::make_shared<CommandRegistry>();
    add_app_info_commands(*commands, app::kVersion);
    // opener_ has a default member initializer, so it already exists when the constructor body
    // hands it to add_url_opener_commands.
    add_url_opener_commands(*commands, opener_);
    // restartApp is granted but offered by no service here: the page gets a clear refusal.
    bridge_ = std::make_unique<Bridge>(main_window_permissions(false), commands);
  }

  // The scripts the shell evaluated in the page in answer to one message.
  std::vector<std::string> send(const std::string& body, const std::string& origin = "app://main",
                                const std::string& label = "main") {
    // replies is captured by reference and read right after handle_message returns, so these tests
    // rely on the callback running during that call.
    std::vector<std::string> replies;
    bridge_->handle_message({body, label, origin},
                            [&replies](std::string script) { replies.push_back(script); });
    return replies;
  }

  std::shared_ptr<RecordingOpener> opener_ = std::make_shared<RecordingOpener>();
  std::unique_ptr<Bridge> bridge_;
};

TEST_F(BridgeTest, AnswersTheVersion) {
  // The version text in the reply comes from app::kVersion, which the constructor registered.
  EXPECT_EQ(send(R"j({"id":1,"command":"appVersion","args":null})j"),
            std::vector<std::string>{
                R"j(window.__ZUMBRA__&&window.__ZUMBRA__.__settle(1,true,"0.2.45");)j"});
}

TEST_F(BridgeTest, ForeignPagesGetNoAnswerAndNothingHappens) {
  const char* open = R"j({"id":1,"command":"openUrl","args":{"url":"https://x.com"}})j";
  EXPECT_TRUE(send(open, "https://evil.example").empty());
  EXPECT_TRUE(send(open, "app://main", "other").empty());
  EXPECT_TRUE(opener_->opened.empty());
}

TEST_F(BridgeTest, MalformedMessages) {
  // Without a readable id there is no request to settle, so neither message gets a reply. With id
  // 4 but string args, the reply rejects request 4.
  EXPECT_TRUE(send("{not json").empty());
  EXPECT_TRUE(send(R"j({"command":"appVersion"})j").empty());
  auto replies = send(R"j({"id":4,"command":"openUrl","args":"https://x.com"})j");
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_NE(replies[0].find("__settle(4,false,"), std::string::npos);
}

TEST_F(BridgeTest, RefusesWhatIsNotGrantedOrNotOffered) {
  // The refusal for a command that was never granted contains "permitida".
  auto not_granted = send(R"j({"id":2,"command":"createWindow"})j");
  ASSERT_EQ(not_granted.size(), 1u);
  EXPECT_NE(not_granted[0].find("__settle(2,false,"), std::string::npos);
  EXPECT_NE(not_granted[0].find("permitida"), std::string::npos);

  // restartApp is granted, but no command registered here offers it, and it still gets a false
  // settle for id 3.
  auto not_offered = send(R"j({"id":3,"command":"restartApp"})j");
  ASSERT_EQ(not_offered.size(), 1u);
  EXPECT_NE(not_offered[0].find("__settle(3,false,"), std::string::npos);
}

TEST_F(BridgeTest, OpensOnlyAllowedAddresses) {
  struct Case {
    const char* body;
    bool ok;
  };
  // Case 5 has an allowed address but an extra key in args, and it is refused. Only cases 1 and 2
  // reach the opener, in order.
  const Case cases[] = {
      {R"j({"id":1,"command":"openUrl","args":{"url":"https://www.ifood.com.br"}})j", true},
      {R"j({"id":2,"command":"openUrl","args":{"url":"whatsapp://send?phone=5512999990000"}})j",
       true},
      {R"j({"id":3,"command":"openUrl","args":{"url":"file:///etc/passwd"}})j", false},
      {R"j({"id":4,"command":"openUrl","args":{"url":"javascript:alert(1)"}})j", false},
      {R"j({"id":5,"command":"openUrl","args":{"url":"https://x.com","with":"/bin/sh"}})j", false},
  };
  for (const auto& c : cases) {
    auto replies = send(c.body);
    ASSERT_EQ(replies.size(), 1u) << c.body;
    EXPECT_NE(replies[0].find(c.ok ? ",true," : ",false,"), std::string::npos) << replies[0];
  }
  EXPECT_EQ(opener_->opened, (std::vector<std::string>{"https://www.ifood.com.br",
                                                       "whatsapp://send?phone=5512999990000"}));
}

TEST_F(BridgeTest, ReportsWhenTheSystemCannotOpenTheAddress) {
  // A non-empty failure from the opener makes the request settle false, and the check below makes
  // sure that text stays out of the reply.
  opener_->failure = "no handler for scheme";
  auto replies = send(R"j({"id":8,"command":"openUrl","args":{"url":"tel:+5512999990000"}})j");
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_NE(replies[0].find("__settle(8,false,"), std::string::npos);
  // The system's reason is logged, not handed to the page.
  EXPECT_EQ(replies[0].find("no handler"), std::string::npos);
}

// events records reply scripts and the restart callback in one sequence, so its order shows the
// settle for id 9 was handed out before the restart ran. Success settles with null.
TEST(RestartCommand, AnswersThePageBeforeTheProgramGoes) {
  std::vector<std::string> events;
  auto commands = std::make_shared<CommandRegistry>();
  add_process_commands(*commands, [&events] { events.push_back("restart"); });
  Bridge bridge(main_window_permissions(false), commands);
  bridge.handle_message({R"j({"id":9,"command":"restartApp","args":null})j", "main", "app://main"},
                        [&events](std::string script) { events.push_back(std::move(script)); });
  EXPECT_EQ(events, (std::vector<std::string>{
                        "window.__ZUMBRA__&&window.__ZUMBRA__.__settle(9,true,null);", "restart"}));
  // Another window or origin restarts nothing.
  bridge.handle_message({R"j({"id":10,"command":"restartApp"})j", "main", "https://evil.example"},
                        [&events](std::string script) { events.push_back(std::move(script)); });
  // The size staying at 2 means the foreign-origin message added neither a reply nor a restart.
  EXPECT_EQ(events.size(), 2u);
}

// The payload tries to close the string and the call. The expected script escapes the quote,
// writes U+2028 as an escape, and turns the invalid byte 0xff into U+FFFD.
TEST(SettleScript, PayloadCannotBreakOutOfTheCall) {
  std::string script = settle_script(5, false, "\");alert(1);//\u2028\xff");
  EXPECT_EQ(script,
            "window.__ZUMBRA__&&window.__ZUMBRA__.__settle(5,false,"
            "\"\\\");alert(1);//\\u2028\\ufffd\");");
}

}  // namespace
}  // namespace zumbra::bridge
