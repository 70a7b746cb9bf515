/*
 * Registers the updater operations. checkUpdate and downloadAndInstall check their arguments on
 * the calling thread, then run the slow updater call through tasks->submit with a stop token. When
 * submit refuses a task, the request is answered at once with kTooBusyText. downloadAndInstall
 * streams its progress to the page's channel through channel_script, and releaseUpdate frees a
 * handle.
 */
#include "bridge/updater_commands.h"

#include "bridge/page_scripts.h"

namespace zumbra::bridge {
namespace {

constexpr long kDefaultCheckTimeoutMs = 5'000;
constexpr long kDefaultDownloadTimeoutMs = 300'000;
// English like the updater's own texts, which the page matches; this one
// matches none of its patterns on purpose.
constexpr const char* kTooBusyText = "the updater is busy with earlier requests; try again shortly";

long timeout_argument(const nlohmann::json& args, long fallback) {
  if (!args.is_object()) return fallback;
  const auto found = args.find("timeoutMs");
  if (found == args.end() || !found->is_number_integer()) return fallback;
  const auto value = found->get<long long>();
  // Only integers from 1 to 3,600,000 ms are used. Zero, negative, larger and non-integer values
  // fall back to the default: for a check, 7,200,000 gives 5,000.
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
                          const std::shared_ptr<updater::Updater>& updater,
                          const std::shared_ptr<BackgroundTasks>& tasks) {
  registry.add("checkUpdate", [updater, tasks](const nlohmann::json& args,
                                               const CommandDone& done) {
    std::map<std::string, std::string> headers;
    // A header whose value is not a string fails the whole request before anything is submitted,
    // while a non-object "headers" is ignored.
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
    const bool taken = tasks->submit([updater, headers = std::move(headers), timeout,
                                      done](std::stop_token stop) {
      auto outcome = updater->check(timeout, headers, std::move(stop));
      if (!outcome.error.empty())
        done(CommandOutcome::failure(outcome.error));
      else
        done(CommandOutcome::success(outcome.descriptor ? *outcome.descriptor : nlohmann::json()));
    });
    if (!taken) done(CommandOutcome::failure(kTooBusyText));
  });

  registry.add_streaming(
      "downloadAndInstall", [updater, tasks](const nlohmann::json& args, const PageScript& to_page,
                                             const CommandDone& done) {
        const auto handle = unsigned_argument(args, "handle");
        const auto channel = unsigned_argument(args, "channel");
        // Both the update handle and the channel id must be unsigned integers.
        if (!handle || !channel) {
          done(CommandOutcome::failure("the update handle is unknown or was already released"));
          return;
        }
        const long timeout = timeout_argument(args, kDefaultDownloadTimeoutMs);
        const bool taken = tasks->submit([updater, handle = *handle, channel = *channel, timeout,
                                          to_page, done](std::stop_token stop) {
          // Indexes count from 0 for each request, and the end message takes the next index after
          // the last progress message. Because the page delivers in order, the channel closes only
          // after all progress. The callback captures index by reference inside the running task.
          std::uint64_t index = 0;
          const std::string failure = updater->download_and_install(
              handle,
              [&](const nlohmann::json& message) {
                to_page(channel_script(channel, index++, message, false));
              },
              timeout, std::move(stop));
          to_page(channel_script(channel, index++, nullptr, true));
          done(failure.empty() ? CommandOutcome::success() : CommandOutcome::failure(failure));
        });
        if (!taken) {
          // The end message at index 0 makes the page drop its channel entry even though no
          // progress was sent.
          to_page(channel_script(*channel, 0, nullptr, true));
          done(CommandOutcome::failure(kTooBusyText));
        }
      });

  registry.add("releaseUpdate", [updater](const nlohmann::json& args, const CommandDone& done) {
    const auto handle = unsigned_argument(args, "handle");
    // An absent or invalid handle is ignored, and the call still succeeds.
    if (handle) updater->release(*handle);
    done(CommandOutcome::success());
  });
}

}  // namespace zumbra::bridge
