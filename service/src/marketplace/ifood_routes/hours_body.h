#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "marketplace/ifood/opening_hours_wire.h"

namespace zumbra::marketplace {

// The longest week iFood keeps: at most this many intervals in all.
inline constexpr std::size_t kMostWeekIntervals = 70;

// The week of a PUT of opening hours: `{shifts: [{dayOfWeek, start, end}]}`. A body of another
// shape, an unknown day or a week the hours card would refuse is a 400 with its pt-BR sentence.
std::vector<ifood::HoursInterval> read_week(const nlohmann::json& body);

// The first thing wrong with a week, in the words the hours card uses, or nothing: times that are
// not HH:MM, an end not after its start (an end of 00:00 is midnight), overlapping intervals of one
// day, no interval at all, more than 70. Days are checked MONDAY first; unknown days are skipped.
std::optional<std::string> week_refusal(const std::vector<ifood::HoursInterval>& week);

// `{shifts: [...]}` as the console reads it.
nlohmann::json week_json(const std::vector<ifood::HoursInterval>& week);

}  // namespace zumbra::marketplace
