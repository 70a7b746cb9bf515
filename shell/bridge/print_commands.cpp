/*
 * Registers "printPage", which looks up the window's page each time it runs, asks it to print and
 * turns the platform's print result into the page's answer.
 */
#include "bridge/print_commands.h"

#include <string>
#include <utility>

namespace zumbra::bridge {

CommandOutcome print_outcome(const platform::PrintOutcome& outcome) {
  using End = platform::PrintOutcome::End;
  switch (outcome.end) {
    case End::kPrinted:
      return CommandOutcome::success("printed");
    case End::kCancelled:
      return CommandOutcome::success("cancelled");
    // kFailed breaks out to the failure below, which uses a fallback reason when the platform gave
    // no error text.
    case End::kFailed:
      break;
  }
  return CommandOutcome::failure(
      "A impressão não foi concluída: " +
      (outcome.error.empty() ? std::string("motivo desconhecido") : outcome.error));
}

void add_print_commands(CommandRegistry& registry, PageFinder find_page) {
  registry.add("printPage", [find_page = std::move(find_page)](const nlohmann::json& args,
                                                               const CommandDone& done) {
    platform::WebView* page = find_page();
    if (page == nullptr) {
      done(CommandOutcome::failure("A janela do aplicativo não está mais aberta."));
      return;
    }
    // The page's title at the moment it asked: the engine's copy may lag behind.
    const auto title = args.is_object() ? args.find("title") : args.end();
    const std::string document_title =
        title != args.end() && title->is_string() ? title->get<std::string>() : "";
    // done is captured by value in the print callback, so the request is answered only when the
    // print ends.
    page->print(document_title,
                [done](const platform::PrintOutcome& outcome) { done(print_outcome(outcome)); });
  });
}

}  // namespace zumbra::bridge
