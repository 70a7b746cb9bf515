#include "marketplace/ifood_routes/hours_body.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "records/request_fields.h"

namespace zumbra::marketplace {
namespace {

struct Day {
  std::string_view code;
  std::string_view name;  // as it reads inside a sentence
};

constexpr std::array<Day, 7> kDays = {{{"MONDAY", "segunda-feira"},
                                       {"TUESDAY", "terça-feira"},
                                       {"WEDNESDAY", "quarta-feira"},
                                       {"THURSDAY", "quinta-feira"},
                                       {"FRIDAY", "sexta-feira"},
                                       {"SATURDAY", "sábado"},
                                       {"SUNDAY", "domingo"}}};
constexpr int kDayMinutes = 1440;

bool is_day(std::string_view code) {
  return std::any_of(kDays.begin(), kDays.end(), [&](const Day& day) { return day.code == code; });
}

bool digit(char c) {
  return c >= '0' && c <= '9';
}

// "HH:MM" from 00:00 to 23:59, as minutes of the day.
std::optional<int> minutes_of(std::string_view text) {
  if (text.size() != 5 || text[2] != ':' || !digit(text[0]) || !digit(text[1]) || !digit(text[3]) ||
      !digit(text[4])) {
    return std::nullopt;
  }
  const int hours = (text[0] - '0') * 10 + (text[1] - '0');
  const int minutes = (text[3] - '0') * 10 + (text[4] - '0');
  if (hours > 23 || minutes > 59) return std::nullopt;
  return hours * 60 + minutes;
}

std::string hh_mm(int minutes) {
  minutes %= kDayMinutes;
  std::array<char, 8> text{};
  std::snprintf(text.data(), text.size(), "%02d:%02d", minutes / 60, minutes % 60);
  return text.data();
}

struct Span {
  int start;
  int end;
};

std::optional<std::string> day_refusal(const Day& day,
                                       const std::vector<ifood::HoursInterval>& week) {
  std::vector<Span> spans;
  for (const ifood::HoursInterval& interval : week) {
    if (interval.day != day.code) continue;
    const auto start = minutes_of(interval.start);
    const auto end = minutes_of(interval.end);
    if (!start || !end) {
      return "Informe o início e o fim do horário de " + std::string(day.name) + ".";
    }
    // An end of 00:00 is midnight at the end of the day.
    const int end_minutes = *end == 0 ? kDayMinutes : *end;
    if (end_minutes <= *start) {
      return "Horário de " + std::string(day.name) + ": o fim (" + interval.end +
             ") deve ser posterior ao início (" + interval.start + ").";
    }
    spans.push_back({*start, end_minutes});
  }
  std::stable_sort(spans.begin(), spans.end(),
                   [](const Span& a, const Span& b) { return a.start < b.start; });
  for (std::size_t i = 1; i < spans.size(); ++i) {
    // Intervals that only touch are allowed.
    if (spans[i].start < spans[i - 1].end) {
      return "Horários de " + std::string(day.name) +
             " se sobrepõem: " + hh_mm(spans[i - 1].start) + "–" + hh_mm(spans[i - 1].end) + " e " +
             hh_mm(spans[i].start) + "–" + hh_mm(spans[i].end) + ".";
    }
  }
  return std::nullopt;
}

http::ApiError shape_error() {
  return records::bad_request(
      "INVALID_FIELD",
      "Envie o horário de funcionamento como a lista \"shifts\" de dias com início e fim.");
}

// A time that is not text reads as empty, so the week check names its day.
std::string time_text(const nlohmann::json& entry, const char* field) {
  const auto it = entry.find(field);
  return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::optional<std::string> week_refusal(const std::vector<ifood::HoursInterval>& week) {
  for (const Day& day : kDays) {
    if (auto refusal = day_refusal(day, week)) return refusal;
  }
  if (week.empty()) return "Informe ao menos um horário de funcionamento.";
  if (week.size() > kMostWeekIntervals) {
    return "Informe no máximo " + std::to_string(kMostWeekIntervals) + " horários na semana.";
  }
  return std::nullopt;
}

std::vector<ifood::HoursInterval> read_week(const nlohmann::json& body) {
  const auto shifts = body.find("shifts");
  if (shifts == body.end() || !shifts->is_array()) throw shape_error();
  std::vector<ifood::HoursInterval> week;
  for (const nlohmann::json& entry : *shifts) {
    if (!entry.is_object()) throw shape_error();
    const auto day = entry.find("dayOfWeek");
    if (day == entry.end() || !day->is_string()) throw shape_error();
    if (!is_day(day->get<std::string_view>())) {
      throw records::bad_request("INVALID_FIELD",
                                 "Dia da semana desconhecido no horário: use MONDAY a SUNDAY.");
    }
    week.push_back({day->get<std::string>(), time_text(entry, "start"), time_text(entry, "end")});
  }
  if (auto refusal = week_refusal(week)) throw records::bad_request("INVALID_FIELD", *refusal);
  return week;
}

nlohmann::json week_json(const std::vector<ifood::HoursInterval>& week) {
  nlohmann::json shifts = nlohmann::json::array();
  for (const ifood::HoursInterval& interval : week) {
    shifts.push_back(
        {{"dayOfWeek", interval.day}, {"start", interval.start}, {"end", interval.end}});
  }
  return {{"shifts", shifts}};
}

}  // namespace zumbra::marketplace
