/*
 * Parses a fixed-layout ISO 8601 instant into UTC milliseconds since the epoch. Two helpers check
 * a single character or a fixed-width digit run at an absolute position. The parser reads the date
 * and time fields at fixed offsets and checks the calendar date through std::chrono. It then scans
 * an optional fraction and a required zone designator, and rejects any text left over.
 */
#include "marketplace/iso_instant.h"

#include <chrono>

namespace zumbra::marketplace {
namespace {

// Reads exactly `width` digits at `pos`.
std::optional<int> digits(std::string_view text, std::size_t pos, std::size_t width) {
  // The bounds check comes first, so a short text yields nothing instead of reading past its end.
  if (pos + width > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = pos; i < pos + width; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    // Width is at most 4 here, so the value stays far below int's limit.
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

bool has(std::string_view text, std::size_t pos, char c) {
  return pos < text.size() && text[pos] == c;
}

}  // namespace

std::optional<std::int64_t> parse_iso_instant(std::string_view text) {
  using namespace std::chrono;
  const auto year = digits(text, 0, 4);
  const auto month = digits(text, 5, 2);
  const auto day = digits(text, 8, 2);
  const auto hour = digits(text, 11, 2);
  const auto minute = digits(text, 14, 2);
  const auto second = digits(text, 17, 2);
  // Every field sits at a fixed offset: in "2026-12-15T12:00:00Z" the year is at 0, the month at
  // 5, the day at 8, the hour at 11 and so on. A lowercase 't' separator is accepted, and a leap
  // second of 60 is rejected.
  if (!year || !month || !day || !hour || !minute || !second || !has(text, 4, '-') ||
      !has(text, 7, '-') || !(has(text, 10, 'T') || has(text, 10, 't')) || !has(text, 13, ':') ||
      !has(text, 16, ':') || *hour > 23 || *minute > 59 || *second > 59) {
    return std::nullopt;
  }
  const year_month_day date{std::chrono::year{*year}, std::chrono::month{unsigned(*month)},
                            std::chrono::day{unsigned(*day)}};
  // ok() turns down impossible dates such as February 30 or a month of 13, which the digit checks
  // alone let through.
  if (!date.ok()) return std::nullopt;

  std::size_t pos = 19;
  std::int64_t millis = 0;
  if (has(text, pos, '.')) {
    ++pos;
    // The first digit counts hundreds of milliseconds. From the fourth digit on the scale is 0, so
    // ".5" gives 500 and ".1239" gives 123: extra digits are consumed but truncated.
    int scale = 100;
    const std::size_t start = pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      millis += (text[pos] - '0') * scale;
      scale /= 10;
      ++pos;
    }
    // A dot with no digits after it is rejected.
    if (pos == start) return std::nullopt;
  }
  std::int64_t offset_minutes = 0;
  if (has(text, pos, 'Z') || has(text, pos, 'z')) {
    ++pos;
  } else if (has(text, pos, '+') || has(text, pos, '-')) {
    const int sign = text[pos] == '-' ? -1 : 1;
    const auto offset_hours = digits(text, pos + 1, 2);
    const auto offset_mins = digits(text, pos + 4, 2);
    if (!offset_hours || !offset_mins || !has(text, pos + 3, ':') || *offset_hours > 23 ||
        *offset_mins > 59) {
      return std::nullopt;
    }
    // "-03:00" gives -180. Subtracting it below adds three hours, so 12:00-03:00 becomes 15:00
    // UTC.
    offset_minutes = sign * (*offset_hours * 60 + *offset_mins);
    // Skips the sign, two digits, the colon and two more digits.
    pos += 6;
  } else {
    return std::nullopt;
  }
  if (pos != text.size()) return std::nullopt;

  const std::int64_t day_ms = sys_days{date}.time_since_epoch() / milliseconds{1};
  return day_ms + ((*hour * 60 + *minute) * 60 + *second) * 1000LL + millis -
         offset_minutes * 60'000;
}

}  // namespace zumbra::marketplace
