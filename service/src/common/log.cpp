/*
 * Writes each event as one JSON line on stderr, stamped with a UTC millisecond time, the level and
 * the event name. Caller fields are merged in and may overwrite those keys. A static mutex keeps
 * concurrent lines whole, and invalid UTF-8 is replaced rather than thrown.
 */
#include "common/log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace zumbra {
namespace {

std::string utc_timestamp() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  // Only the sub-second part is kept: 12345 ms since the epoch adds .345.
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                static_cast<int>(millis));
  return text;
}

}  // namespace

void log_event(std::string_view level, std::string_view event, nlohmann::json fields) {
  nlohmann::json line = {{"ts", utc_timestamp()}, {"level", level}, {"event", event}};
  if (fields.is_object()) line.update(fields);
  const std::string text =
      line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

}  // namespace zumbra
