/*
 * Converts a week of opening hours between the console's intervals, with "HH:MM" starts and ends,
 * and iFood's shifts, which are a start with seconds plus a duration in minutes. All times are
 * handled as minutes of the day, and an end of "00:00" is read as 1440 so an interval can close at
 * midnight. week_problem checks a week whose times ifood_shifts_of then takes as readable.
 * week_of_ifood_shifts cuts any shift crossing midnight into one piece per day.
 */
#include "marketplace/ifood/opening_hours_wire.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string_view>
#include <tuple>

namespace zumbra::marketplace::ifood {
namespace {

// Index order is week order, so a day's position here is the number week_day_index returns, and
// sorting by it puts MONDAY first.
constexpr std::array<std::string_view, 7> kDays = {"MONDAY", "TUESDAY",  "WEDNESDAY", "THURSDAY",
                                                   "FRIDAY", "SATURDAY", "SUNDAY"};
constexpr int kDayMinutes = 1440;

// No interval can end as its day begins, so an end of 0 means midnight at the day's close: "00:00"
// gives 1440.
int end_minutes(int end) {
  return end == 0 ? kDayMinutes : end;
}

}  // namespace

std::optional<int> week_day_index(std::string_view day) {
  const auto found = std::find(kDays.begin(), kDays.end(), day);
  if (found == kDays.end()) return std::nullopt;
  return static_cast<int>(found - kDays.begin());
}

std::optional<int> clock_minutes(std::string_view text, bool seconds_allowed) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  // iFood's "22:00:00" loses its seconds, which are only checked to be digits, and then passes the
  // same test as "22:00".
  if (seconds_allowed && text.size() == 8 && text[5] == ':' && digit(text[6]) && digit(text[7])) {
    text = text.substr(0, 5);
  }
  if (text.size() != 5 || text[2] != ':' || !digit(text[0]) || !digit(text[1]) || !digit(text[3]) ||
      !digit(text[4])) {
    return std::nullopt;
  }
  const int hours = (text[0] - '0') * 10 + (text[1] - '0');
  const int minutes = (text[3] - '0') * 10 + (text[4] - '0');
  // Digits alone would let "24:00" or "12:60" through, and the range check turns those away.
  if (hours > 23 || minutes > 59) return std::nullopt;
  return hours * 60 + minutes;
}

std::string clock_text(int minutes) {
  // Wrapping folds 1440 back to 0, so a day's closing midnight prints as "00:00", the same form it
  // was read from.
  minutes %= kDayMinutes;
  std::array<char, 8> text{};
  std::snprintf(text.data(), text.size(), "%02d:%02d", minutes / 60, minutes % 60);
  return text.data();
}

std::optional<std::string> week_problem(const std::vector<HoursInterval>& week) {
  std::array<std::vector<std::pair<int, int>>, 7> days;
  for (const auto& interval : week) {
    const auto day = week_day_index(interval.day);
    if (!day) return "unknown day " + interval.day;
    const auto start = clock_minutes(interval.start, false);
    const auto end = clock_minutes(interval.end, false);
    if (!start || !end) return "a time of " + interval.day + " is not HH:MM";
    // Example: "22:00" to "00:00" is 1320 to 1440 and passes, while "10:00" to "09:00" is 600 to
    // 540 and fails. "00:00" to "00:00" is the whole day.
    if (end_minutes(*end) <= *start)
      return "an interval of " + interval.day + " ends before it starts";
    days[static_cast<std::size_t>(*day)].emplace_back(*start, end_minutes(*end));
  }
  for (std::size_t i = 0; i < days.size(); ++i) {
    auto& day = days[i];
    std::sort(day.begin(), day.end());
    for (std::size_t j = 1; j < day.size(); ++j) {
      // After sorting by start, an interval may begin exactly where the previous one ends:
      // 08:00–12:00 followed by 12:00–18:00 touch but do not overlap.
      if (day[j].first < day[j - 1].second) {
        return "intervals of " + std::string(kDays[i]) + " overlap";
      }
    }
  }
  return std::nullopt;
}

nlohmann::json ifood_shifts_of(const std::vector<HoursInterval>& week) {
  auto shifts = nlohmann::json::array();
  for (const auto& interval : week) {
    // Times are not checked again here: an unreadable one counts as 00:00, so only a week that
    // week_problem accepts yields positive durations. Example: "08:00" to "00:00" gives start
    // "08:00:00" and duration 960.
    const int start = clock_minutes(interval.start, false).value_or(0);
    const int end = end_minutes(clock_minutes(interval.end, false).value_or(0));
    shifts.push_back({{"dayOfWeek", interval.day},
                      {"start", interval.start + ":00"},
                      {"duration", end - start}});
  }
  return shifts;
}

std::vector<HoursInterval> week_of_ifood_shifts(const nlohmann::json& shifts) {
  struct Piece {
    int day;
    int start;
    int end;
  };
  std::vector<Piece> pieces;
  if (!shifts.is_array()) return {};
  for (const auto& shift : shifts) {
    if (!shift.is_object()) continue;
    const auto day_field = shift.find("dayOfWeek");
    const auto start_field = shift.find("start");
    const auto duration_field = shift.find("duration");
    if (day_field == shift.end() || !day_field->is_string() || start_field == shift.end() ||
        !start_field->is_string() || duration_field == shift.end() ||
        !duration_field->is_number_integer()) {
      continue;
    }
    const auto day = week_day_index(day_field->get<std::string>());
    const auto start = clock_minutes(start_field->get<std::string>(), true);
    const auto duration = duration_field->get<std::int64_t>();
    if (!day || !start || duration <= 0 || duration > 7 * kDayMinutes) continue;
    int current_day = *day;
    int from = *start;
    auto left = static_cast<int>(duration);
    // Example: SATURDAY 22:00:00 for 180 minutes gives SATURDAY 1320–1440, then SUNDAY 0–60. A
    // shift that starts on SUNDAY wraps to MONDAY through the modulo.
    while (left > 0) {
      const int until = std::min(kDayMinutes, from + left);
      pieces.push_back({current_day, from, until});
      left -= until - from;
      from = 0;
      current_day = (current_day + 1) % 7;
    }
  }
  std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
    return std::tie(a.day, a.start, a.end) < std::tie(b.day, b.start, b.end);
  });
  std::vector<HoursInterval> week;
  week.reserve(pieces.size());
  for (const auto& piece : pieces) {
    week.push_back({std::string(kDays[static_cast<std::size_t>(piece.day)]),
                    clock_text(piece.start), clock_text(piece.end)});
  }
  return week;
}

}  // namespace zumbra::marketplace::ifood
