#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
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
