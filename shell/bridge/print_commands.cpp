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
    case End::kFailed:
      break;
  }
  return CommandOutcome::failure(
      "A impressão não foi concluída: " +
      (outcome.error.empty() ? std::string("motivo desconhecido") : outcome.error));
}

void add_print_commands(CommandRegistry& registry, PageFinder find_page) {
  registry.add("printPage", [find_page = std::move(find_page)](const nlohmann::json&,
                                                               const CommandDone& done) {
    platform::WebView* page = find_page();
    if (page == nullptr) {
      done(CommandOutcome::failure("A janela do aplicativo não está mais aberta."));
      return;
    }
    page->print([done](const platform::PrintOutcome& outcome) { done(print_outcome(outcome)); });
  });
}

}  // namespace zumbra::bridge
