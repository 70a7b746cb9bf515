#include "bridge/updater_commands.h"

#include <atomic>
#include <thread>

#include "bridge/page_scripts.h"

namespace zumbra::bridge {
namespace {

constexpr long kDefaultCheckTimeoutMs = 5'000;
constexpr long kDefaultDownloadTimeoutMs = 300'000;

long timeout_argument(const nlohmann::json& args, long fallback) {
  if (!args.is_object()) return fallback;
  const auto found = args.find("timeoutMs");
  if (found == args.end() || !found->is_number_integer()) return fallback;
  const auto value = found->get<long long>();
  return value > 0 && value <= 3'600'000 ? static_cast<long>(value) : fallback;
}

std::optional<std::uint64_t> unsigned_argument(const nlohmann::json& args, const char* name) {
  if (!args.is_object()) return std::nullopt;
  const auto found = args.find(name);
  if (found == args.end() || !found->is_number_unsigned()) return std::nullopt;
  return found->get<std::uint64_t>();
}

}  // namespace

void add_updater_commands(CommandRegistry& registry,
                          const std::shared_ptr<updater::Updater>& updater) {
  registry.add("checkUpdate", [updater](const nlohmann::json& args, const CommandDone& done) {
    std::map<std::string, std::string> headers;
    if (args.is_object() && args.contains("headers") && args["headers"].is_object()) {
      for (const auto& [name, value] : args["headers"].items()) {
        if (!value.is_string()) {
          done(CommandOutcome::failure("invalid request header: " + name));
          return;
        }
        headers.emplace(name, value.get<std::string>());
      }
    }
    const long timeout = timeout_argument(args, kDefaultCheckTimeoutMs);
    std::thread([updater, headers = std::move(headers), timeout, done] {
      auto outcome = updater->check(timeout, headers);
      if (!outcome.error.empty())
        done(CommandOutcome::failure(outcome.error));
      else
        done(CommandOutcome::success(outcome.descriptor ? *outcome.descriptor : nlohmann::json()));
    }).detach();
  });

  registry.add_streaming(
      "downloadAndInstall",
      [updater](const nlohmann::json& args, const PageScript& to_page, const CommandDone& done) {
        const auto handle = unsigned_argument(args, "handle");
        const auto channel = unsigned_argument(args, "channel");
        if (!handle || !channel) {
          done(CommandOutcome::failure("the update handle is unknown or was already released"));
          return;
        }
        const long timeout = timeout_argument(args, kDefaultDownloadTimeoutMs);
        std::thread([updater, handle = *handle, channel = *channel, timeout, to_page, done] {
          std::uint64_t index = 0;
          const std::string failure = updater->download_and_install(
              handle,
              [&](const nlohmann::json& message) {
                to_page(channel_script(channel, index++, message, false));
              },
              timeout);
          to_page(channel_script(channel, index++, nullptr, true));
          done(failure.empty() ? CommandOutcome::success() : CommandOutcome::failure(failure));
        }).detach();
      });

  registry.add("releaseUpdate", [updater](const nlohmann::json& args, const CommandDone& done) {
    const auto handle = unsigned_argument(args, "handle");
    if (handle) updater->release(*handle);
    done(CommandOutcome::success());
  });
}

}  // namespace zumbra::bridge
