/*
 * Registers "restartApp", which calls done with success before calling restart, so the page's
 * answer is issued before the restart begins.
 */
#include "bridge/process_commands.h"

namespace zumbra::bridge {

void add_process_commands(CommandRegistry& registry, std::function<void()> restart) {
  registry.add("restartApp",
               [restart = std::move(restart)](const nlohmann::json&, const CommandDone& done) {
                 done(CommandOutcome::success());
                 restart();
               });
}

}  // namespace zumbra::bridge
