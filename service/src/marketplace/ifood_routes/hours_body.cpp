/*
 * Validates a week of opening hours and writes it back. read_week checks the JSON shape and the
 * day names, reads a missing or non-text time as empty, and passes the list to week_refusal.
 * week_refusal runs day_refusal for each of the seven days in order, then checks the overall
 * count. Its first sentence becomes the 400. week_json emits intervals in the same `{shifts:
 * [...]}` shape they are read in.
 */
#include "marketplace/ifood_routes/hours_body.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "records/request_fields.h"

namespace zumbra::marketplace {
namespace {

struct Day {
  std::string_view code;
  std::string_view name;  // as it reads inside a sentence
};

// The order of this array decides which day's problem is reported first.
constexpr std::array<Day, 7> kDays = {{{"MONDAY", "segunda-feira"},
                                       {"TUESDAY", "terça-feira"},
                                       {"WEDNESDAY", "quarta-feira"},
                                       {"THURSDAY", "quinta-feira"},
                                       {"FRIDAY", "sexta-feira"},
                                       {"SATURDAY", "sábado"},
                                       {"SUNDAY", "domingo"}}};
// Used as the end of an interval that ends at 00:00, so 22:00–00:00 becomes 1320–1440.
constexpr int kDayMinutes = 1440;

struct Span {
  int start;
  int end;
};

std::optional<std::string> day_refusal(const Day& day,
                                       const std::vector<ifood::HoursInterval>& week) {
  std::vector<Span> spans;
  for (const ifood::HoursInterval& interval : week) {
    if (interval.day != day.code) continue;
    const auto start = ifood::clock_minutes(interval.start);
    const auto end = ifood::clock_minutes(interval.end);
    // An empty time from time_text fails here, so a shift whose time was not text is refused with
    // its day's name.
    if (!start || !end) {
      return "Informe o início e o fim do horário de " + std::string(day.name) + ".";
    }
    // An end of 00:00 is midnight at the end of the day.
    const int end_minutes = *end == 0 ? kDayMinutes : *end;
    // 10:00–09:00 gives 600 against 540 and is refused. 00:00–00:00 gives 0–1440, a whole day.
    if (end_minutes <= *start) {
      return "Horário de " + std::string(day.name) + ": o fim (" + interval.end +
             ") deve ser posterior ao início (" + interval.start + ").";
    }
    spans.push_back({*start, end_minutes});
  }
  // After sorting by start, comparing neighbours is enough: spans are non-empty, so ends also rise
  // when no neighbours overlap.
  std::stable_sort(spans.begin(), spans.end(),
                   [](const Span& a, const Span& b) { return a.start < b.start; });
  for (std::size_t i = 1; i < spans.size(); ++i) {
    // Intervals that only touch are allowed.
    if (spans[i].start < spans[i - 1].end) {
      return "Horários de " + std::string(day.name) +
             " se sobrepõem: " + ifood::clock_text(spans[i - 1].start) + "–" +
             ifood::clock_text(spans[i - 1].end) + " e " + ifood::clock_text(spans[i].start) + "–" +
             ifood::clock_text(spans[i].end) + ".";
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
  // These checks come after the day checks, so a bad interval is reported before too many
  // intervals. An empty week passes every day check and fails here.
  if (week.empty()) return "Informe ao menos um horário de funcionamento.";
  // The count includes intervals whose day is not in kDays, even though the day checks skip them.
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
    // Unknown days are refused here, so read_week never hands week_refusal a day that it would
    // skip.
    if (!ifood::week_day_index(day->get<std::string_view>())) {
      throw records::bad_request("INVALID_FIELD",
                                 "Dia da semana desconhecido no horário: use MONDAY a SUNDAY.");
    }
    // The day keeps the text exactly as sent.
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
