/*
 * Tests the printPage command with a fake web view whose print call only records the title and
 * keeps the completion callback, so each test decides when and how the dialog ends. The fixture
 * registers the print commands with a getter that returns page_, which a test can set to null to
 * act as a closed window. answers collects every reply the handler gives. A last check has the
 * permission set let only the app's own origin send printPage.
 */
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
  void print(const std::string& document_title, platform::PrintDone done) override {
    titles.push_back(document_title);
    dialogs.push_back(std::move(done));
  }

  std::vector<std::string> titles;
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

  // Looks the handler up on every call; the ASSERT inside returns from ask only, leaving the test
  // running.
  void ask(const nlohmann::json& args = {{"title", "Relatorio"}}) {
    const CommandHandler* handler = registry_.find("printPage");
    ASSERT_NE(handler, nullptr);
    (*handler)(args, [this](const CommandOutcome& outcome) {
      answers.push_back({outcome.ok, outcome.payload});
    });
  }

  CommandRegistry registry_;
  FakePage page;
  // The getter given to add_print_commands reads this pointer at each request, so nulling it makes
  // later requests see no window.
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
  // Dialogs and answers are cleared for each case, so exactly one dialog and one reply belong to
  // it.
  for (const auto& c : cases) {
    page.dialogs.clear();
    answers.clear();
    ask();
    // The reply comes only from the dialog's callback, never from calling print itself.
    EXPECT_TRUE(answers.empty()) << "no answer while the dialog is open";
    ASSERT_EQ(page.dialogs.size(), 1U);
    page.dialogs.front()(c.outcome);
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_EQ(answers.front().ok, c.ok);
    EXPECT_EQ(answers.front().payload, c.payload);
  }
}

// A missing, non-string or null title, or arguments that are not an object, give an empty title,
// and the dialog still opens.
TEST_F(PrintCommandsTest, TheTitleThePageSentNamesTheFile) {
  const std::pair<nlohmann::json, std::string> cases[] = {
      {{{"title", "Relatorio Pizzaria 2025-01-31 Todos"}}, "Relatorio Pizzaria 2025-01-31 Todos"},
      // Without a usable title the dialog still opens, offering the fallback name.
      {nullptr, ""},
      {nlohmann::json::object(), ""},
      {{{"title", 42}}, ""},
      {{{"title", nullptr}}, ""},
      {nlohmann::json::array({"Relatorio"}), ""},
  };
  for (const auto& [args, title] : cases) {
    page.titles.clear();
    ask(args);
    ASSERT_EQ(page.titles.size(), 1U) << args;
    EXPECT_EQ(page.titles.front(), title) << args;
  }
}

// With no window the handler answers at once with a refusal and never reaches print.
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
