/*
 * Registers two bridge commands. appVersion answers with a version string captured at
 * registration. openUrl checks its arguments and passes the address to the platform opener; it
 * logs the opener's own failure text but gives the page a fixed message.
 */
#include "bridge/app_commands.h"

#include <iostream>

namespace zumbra::bridge {

void add_app_info_commands(CommandRegistry& registry, std::string version) {
  registry.add("appVersion",
               [version = std::move(version)](const nlohmann::json&, const CommandDone& done) {
                 done(CommandOutcome::success(version));
               });
}

void add_url_opener_commands(CommandRegistry& registry,
                             std::shared_ptr<platform::UrlOpener> opener) {
  registry.add("openUrl", [opener = std::move(opener)](const nlohmann::json& args,
                                                       const CommandDone& done) {
    auto url = args.find("url");
    if (url == args.end() || !url->is_string()) {
      done(CommandOutcome::failure("Informe o endereço a abrir."));
      return;
    }
    // Naming the program to open with would let the page start any program.
    auto with = args.find("with");
    // An explicit null "with" is accepted as if it were absent.
    if (with != args.end() && !with->is_null()) {
      done(CommandOutcome::failure("Não é permitido escolher o aplicativo que abre o endereço."));
      return;
    }
    // An empty returned string means success; any other text is the reason the opener failed.
    std::string failure = opener->open(url->get<std::string>());
    if (!failure.empty()) {
      std::cerr << "zumbra: openUrl falhou: " << failure << "\n";
      done(CommandOutcome::failure("Não foi possível abrir o endereço em outro aplicativo."));
      return;
    }
    done(CommandOutcome::success());
  });
}

}  // namespace zumbra::bridge
