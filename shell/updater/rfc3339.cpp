/*
 * Checks strings against the RFC 3339 date-time form by position: fixed fields at fixed offsets,
 * calendar range checks, an optional fraction, and then a required Z or numeric offset.
 */
#include "updater/rfc3339.h"

#include <cstddef>

namespace zumbra::updater {
namespace {

// Reads exactly `count` decimal digits from `at`; fails when the string is too short or a
// character is not a digit.
bool digits(std::string_view s, std::size_t at, std::size_t count, int& value) {
  if (at + count > s.size()) return false;
  value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    value = value * 10 + (s[i] - '0');
  }
  return true;
}

int days_in_month(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// Accepts the lowercase letter or its uppercase form, so both "t"/"T" and "z"/"Z" pass.
bool is_char(std::string_view s, std::size_t at, char lower) {
  return at < s.size() && (s[at] == lower || s[at] == lower - 'a' + 'A');
}

}  // namespace

bool is_rfc3339_date_time(std::string_view s) {
  int year, month, day, hour, minute, second;
  // The first 19 characters have fixed positions; a size of at least 20 leaves room for at least a
  // "Z".
  if (!digits(s, 0, 4, year) || s.size() < 20 || s[4] != '-' || !digits(s, 5, 2, month) ||
      s[7] != '-' || !digits(s, 8, 2, day) || !is_char(s, 10, 't') || !digits(s, 11, 2, hour) ||
      s[13] != ':' || !digits(s, 14, 2, minute) || s[16] != ':' || !digits(s, 17, 2, second)) {
    return false;
  }
  // 60 is a leap second.
  if (month < 1 || month > 12 || day < 1 || day > days_in_month(year, month) || hour > 23 ||
      minute > 59 || second > 60) {
    return false;
  }
  std::size_t at = 19;
  if (at < s.size() && s[at] == '.') {
    const std::size_t first = ++at;
    while (at < s.size() && s[at] >= '0' && s[at] <= '9') ++at;
    // A dot with no digits after it, as in ":00.Z", is rejected.
    if (at == first) return false;
  }
  if (is_char(s, at, 'z')) return at + 1 == s.size();
  if (at >= s.size() || (s[at] != '+' && s[at] != '-')) return false;
  int offset_hour, offset_minute;
  // A numeric offset must be exactly six characters, such as "+05:30", and must end the string.
  return at + 6 == s.size() && digits(s, at + 1, 2, offset_hour) && s[at + 3] == ':' &&
         digits(s, at + 4, 2, offset_minute) && offset_hour <= 23 && offset_minute <= 59;
}

}  // namespace zumbra::updater
