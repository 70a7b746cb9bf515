/*
 * Splits a millisecond Unix time into UTC calendar and clock fields with std::chrono and formats
 * them in two ways: a compact, sortable file-name stem and an RFC 5322 date header. Both
 * formatters share utc_parts, so one instant gives a matching name and date.
 */
#include "mail/message_file_name.h"

#include <chrono>
#include <cstdio>

namespace zumbra::mail {
namespace {

struct UtcParts {
  int year, month, day, hour, minute, second, millis, weekday;
};

UtcParts utc_parts(std::int64_t epoch_ms) {
  using namespace std::chrono;
  const sys_time<milliseconds> instant{milliseconds(epoch_ms)};
  // floor rather than a cast, so an instant before 1970 still lands on the day it falls in and the
  // time of day stays non-negative.
  const auto day_start = floor<days>(instant);
  const year_month_day date{day_start};
  const hh_mm_ss time{instant - day_start};
  return {static_cast<int>(date.year()),
          static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day())),
          static_cast<int>(time.hours().count()),
          static_cast<int>(time.minutes().count()),
          static_cast<int>(time.seconds().count()),
          static_cast<int>(time.subseconds().count()),
          static_cast<int>(weekday{day_start}.c_encoding())};
}

}  // namespace

std::string message_file_stem(std::int64_t epoch_ms, const std::string& id) {
  const UtcParts p = utc_parts(epoch_ms);
  char buffer[40];
  // Example: epoch_ms 0 with id "x" gives "19700101T000000000Z-x". Fixed-width, zero-padded fields
  // make the text order follow time order for four-digit years.
  std::snprintf(buffer, sizeof buffer, "%04d%02d%02dT%02d%02d%02d%03dZ-", p.year, p.month, p.day,
                p.hour, p.minute, p.second, p.millis);
  return buffer + id;
}

std::string rfc5322_date(std::int64_t epoch_ms) {
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const UtcParts p = utc_parts(epoch_ms);
  char buffer[48];
  // Example: epoch_ms 0 gives weekday 4 (c_encoding counts from Sunday, as kDays does) and month
  // 1, so the result is "Thu, 01 Jan 1970 00:00:00 +0000".
  std::snprintf(buffer, sizeof buffer, "%s, %02d %s %04d %02d:%02d:%02d +0000", kDays[p.weekday],
                p.day, kMonths[p.month - 1], p.year, p.hour, p.minute, p.second);
  return buffer;
}

}  // namespace zumbra::mail
