/*
 * Runs updates in two steps. check fetches the release manifest from the resolved endpoint. When
 * the manifest offers a newer version with a download for this target, check stores both under a
 * fresh numeric handle and returns a JSON descriptor carrying that handle. download_and_install
 * looks the handle up, streams the installer while sending progress messages, verifies its
 * minisign signature and signed version, detects the installer format and hands it to the
 * launcher. The handle table is the only state shared between calls and is guarded by one mutex;
 * an entry leaves it on release or after a successful launch.
 */
#include "updater/updater.h"

#include <algorithm>
#include <cctype>

#include "updater/endpoint.h"
#include "updater/http_client.h"
#include "updater/minisign.h"

namespace zumbra::updater {
namespace {

// The HTTP token characters: letters, digits and this punctuation set.
bool is_token_char(unsigned char c) {
  return std::isalnum(c) ||
         std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool same_name(const std::string& a, const std::string& b) {
  // Case-insensitive ASCII comparison, so a caller's "accept" still counts as an Accept header.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

// A name outside the token set, or a value with CR, LF or NUL, could end the header line early and
// start another one.
bool header_allowed(const std::string& name, const std::string& value) {
  return !name.empty() &&
         std::all_of(name.begin(), name.end(), [](char c) { return is_token_char(c); }) &&
         std::none_of(value.begin(), value.end(),
                      [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

Updater::Updater(UpdaterSettings settings, InstallerLauncher launcher)
    : settings_(std::move(settings)), launcher_(std::move(launcher)) {}

CheckOutcome Updater::check(long timeout_ms, const std::map<std::string, std::string>& headers,
                            std::stop_token stop) {
  const auto endpoint = resolve_endpoint(
      settings_.endpoint,
      {settings_.current_version, settings_.os, settings_.arch, settings_.installer_kind});
  if (!endpoint.error.empty()) return {std::nullopt, endpoint.error};

  HttpRequest request{
      .url = endpoint.url,
      .headers = {},
      .timeout_ms = timeout_ms,
      .user_agent = settings_.product_name + "-updater/" + settings_.current_version,
      .ca_file = settings_.ca_file,
      .stop = std::move(stop)};
  bool has_accept = false;
  for (const auto& [name, value] : headers) {
    // One bad header fails the whole check before any request is sent.
    if (!header_allowed(name, value)) return {std::nullopt, "invalid request header: " + name};
    has_accept = has_accept || same_name(name, "Accept");
    std::string line = name;
    line.append(": ").append(value);
    request.headers.push_back(std::move(line));
  }
  // The JSON Accept default is added only when the caller set none, in any letter case.
  if (!has_accept) request.headers.emplace_back("Accept: application/json");

  std::string error;
  const HttpResponse response = http_get(request, nullptr, error);
  if (!error.empty()) return {std::nullopt, error};
  // 204 No Content means no update: no descriptor and no error.
  if (response.status == 204) return {};
  if (response.status < 200 || response.status > 299) return {std::nullopt, kInvalidReleaseText};
  auto manifest = parse_manifest(response.body);
  if (!manifest) return {std::nullopt, kInvalidReleaseText};
  const auto running = parse_semver(settings_.current_version);
  // When the running version is not valid semver, the check reports no update rather than an
  // error.
  if (!running || !is_update(*running, manifest->version)) return {};

  auto picked = pick_download(manifest->raw,
                              target_keys(settings_.os, settings_.arch, settings_.installer_kind));
  if (auto* failure = std::get_if<std::string>(&picked)) return {std::nullopt, *failure};

  // "date" is JSON null when the manifest has no pub_date.
  nlohmann::json descriptor = {
      {"currentVersion", settings_.current_version},
      {"version", manifest->version_text},
      {"date", manifest->pub_date ? nlohmann::json(*manifest->pub_date) : nlohmann::json()},
      {"notes", manifest->notes},
      {"rawJson", manifest->raw},
  };
  // The descriptor is built outside the lock, which guards only the counter and the table; handles
  // start at 1 and only grow, so a released handle is never handed out again.
  std::lock_guard lock(mutex_);
  const std::uint64_t handle = next_handle_++;
  descriptor["handle"] = handle;
  updates_.emplace(handle, Found{std::move(*manifest), std::get<Download>(std::move(picked))});
  return {std::move(descriptor), {}};
}

std::optional<Updater::Found> Updater::found(std::uint64_t handle) {
  std::lock_guard lock(mutex_);
  const auto it = updates_.find(handle);
  if (it == updates_.end()) return std::nullopt;
  // Returns a copy, so the download works without the lock and a concurrent release cannot remove
  // the data in use.
  return it->second;
}

bool Updater::release(std::uint64_t handle) {
  std::lock_guard lock(mutex_);
  return updates_.erase(handle) == 1;
}

std::string Updater::download_and_install(std::uint64_t handle, const ProgressSink& progress,
                                          long timeout_ms, std::stop_token stop) {
  const auto update = found(handle);
  if (!update) return "the update handle is unknown or was already released";

  HttpRequest request{
      .url = update->download.url,
      .headers = {"Accept: application/octet-stream"},
      .timeout_ms = timeout_ms,
      .user_agent = settings_.product_name + "-updater/" + settings_.current_version,
      .ca_file = settings_.ca_file,
      .stop = std::move(stop)};
  std::vector<std::uint8_t> installer;
  bool started = false;
  long failed_status = 0;
  std::string error;
  const HttpResponse response = http_get(
      request,
      [&](const HttpResponse& head, std::span<const std::uint8_t> chunk) {
        // A non-2xx status is recorded and the callback returns false before any bytes of that
        // body are kept or reported.
        if (head.status < 200 || head.status > 299) {
          failed_status = head.status;
          return false;
        }
        // Started is sent once, before the first Progress; contentLength is null when the server
        // gave none.
        if (!started) {
          started = true;
          progress({{"event", "Started"},
                    {"data",
                     {{"contentLength", head.content_length ? nlohmann::json(*head.content_length)
                                                            : nlohmann::json()}}}});
        }
        installer.insert(installer.end(), chunk.begin(), chunk.end());
        progress({{"event", "Progress"}, {"data", {{"chunkLength", chunk.size()}}}});
        return true;
      },
      error);
  // A status seen by the callback wins; status 0 means no HTTP status arrived, and then only
  // `error` decides.
  const long status = failed_status != 0 ? failed_status : response.status;
  if (status != 0 && (status < 200 || status > 299)) {
    return "Download request failed with status: " + std::to_string(status);
  }
  if (!error.empty()) return error;
  progress({{"event", "Finished"}, {"data", nlohmann::json::object()}});

  // Checks against the version text stored at check time, which the signed trusted comment must
  // match if it names a version.
  std::string refused = verify_release(settings_.public_key, update->download.signature,
                                       update->manifest.version_text, installer);
  if (!refused.empty()) return refused;
  const auto format = detect_installer_format(installer);
  if (!format) return kInvalidInstallerText;
  // A program on its way out starts no installer.
  if (request.stop.stop_requested()) return kCancelledText;
  std::string failure = launcher_(installer, *format, update->manifest);
  // After a failed launch the handle is kept so the caller can retry it; after success it is
  // dropped.
  if (failure.empty()) release(handle);
  return failure;
}

}  // namespace zumbra::updater
