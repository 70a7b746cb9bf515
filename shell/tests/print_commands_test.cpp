#include <gtest/gtest.h>

#include <vector>

#include "bridge/permission_set.h"
#include "bridge/print_commands.h"

namespace zumbra::bridge {
namespace {

using End = platform::PrintOutcome::End;

// A page whose print dialog ends when the test says so.
class FakePage : public platform::WebView {
 public:
  void load_url(const std::string&) override {}
  void evaluate_script(const std::string&) override {}
  void print(platform::PrintDone done) override { dialogs.push_back(std::move(done)); }

  std::vector<platform::PrintDone> dialogs;
};

struct Answer {
  bool ok;
  nlohmann::json payload;
};

class PrintCommandsTest : public testing::Test {
 protected:
  PrintCommandsTest() {
    add_print_commands(registry_, [this]() -> platform::WebView* { return page_; });
  }

  void ask() {
    const CommandHandler* handler = registry_.find("printPage");
    ASSERT_NE(handler, nullptr);
    (*handler)(nullptr, [this](CommandOutcome outcome) {
      answers.push_back({outcome.ok, outcome.payload});
    });
  }

  CommandRegistry registry_;
  FakePage page;
  platform::WebView* page_ = &page;
  std::vector<Answer> answers;
};

TEST_F(PrintCommandsTest, AnswersThePageOnceTheDialogIsOver) {
  struct Case {
    platform::PrintOutcome outcome;
    bool ok;
    nlohmann::json payload;
  };
  const Case cases[] = {
      {{End::kPrinted, ""}, true, "printed"},
      {{End::kCancelled, ""}, true, "cancelled"},
      {{End::kFailed, "Error printing to file"},
       false,
       "A impressão não foi concluída: Error printing to file"},
      {{End::kFailed, ""}, false, "A impressão não foi concluída: motivo desconhecido"},
  };
  for (const auto& c : cases) {
    page.dialogs.clear();
    answers.clear();
    ask();
    EXPECT_TRUE(answers.empty()) << "no answer while the dialog is open";
    ASSERT_EQ(page.dialogs.size(), 1U);
    page.dialogs.front()(c.outcome);
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_EQ(answers.front().ok, c.ok);
    EXPECT_EQ(answers.front().payload, c.payload);
  }
}

TEST_F(PrintCommandsTest, RefusedOnceTheWindowIsGone) {
  page_ = nullptr;
  ask();
  ASSERT_EQ(answers.size(), 1U);
  EXPECT_FALSE(answers.front().ok);
  EXPECT_EQ(answers.front().payload, "A janela do aplicativo não está mais aberta.");
  EXPECT_TRUE(page.dialogs.empty());
}

TEST(PrintPermission, OnlyTheAppsOwnPageMayPrint) {
  const PermissionSet permissions = main_window_permissions(false);
  EXPECT_EQ(check_request(permissions, "main", "app://main", "printPage", nullptr),
            RequestVerdict::kAllowed);
  EXPECT_EQ(check_request(permissions, "main", "https://exemplo.com", "printPage", nullptr),
            RequestVerdict::kForeignSource);
}

}  // namespace
}  // namespace zumbra::bridge
