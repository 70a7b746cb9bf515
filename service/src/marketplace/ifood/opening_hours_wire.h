#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zumbra::marketplace::ifood {

// One opening interval as the console writes it: a day code (MONDAY…SUNDAY) and "HH:MM" times;
// an end of "00:00" is midnight at the end of that day.
struct HoursInterval {
  std::string day;
  std::string start;
  std::string end;

  bool operator==(const HoursInterval&) const = default;
};

// A day code's place in the week (MONDAY = 0 … SUNDAY = 6), or nothing for another text.
std::optional<int> week_day_index(std::string_view day);

// "HH:MM" from 00:00 to 23:59 (also "HH:MM:SS" when `seconds_allowed`, as iFood writes a start)
// as minutes of the day; nothing for any other text.
std::optional<int> clock_minutes(std::string_view text, bool seconds_allowed = false);

// Minutes of the day as "HH:MM" (1440, midnight at the day's end, reads "00:00").
std::string clock_text(int minutes);

// Why a week cannot be sent to iFood (English, for logs and tests), or nothing: unknown day,
// a time that is not HH:MM, an end not after its start, overlapping intervals of one day.
std::optional<std::string> week_problem(const std::vector<HoursInterval>& week);

// iFood keeps a shift as a start ("HH:MM:SS") and a duration in minutes.
nlohmann::json ifood_shifts_of(const std::vector<HoursInterval>& week);

// iFood's shifts back into intervals, days in week order, each day by start then end. A shift
// running past midnight is split at midnight into the next day. Entries that cannot be read are
// left out.
std::vector<HoursInterval> week_of_ifood_shifts(const nlohmann::json& shifts);

}  // namespace zumbra::marketplace::ifood
