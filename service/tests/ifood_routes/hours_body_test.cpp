// The week of opening hours as the PUT takes it: the same refusals the hours card shows, in the
// same words, so a week the card lets through is one the service keeps.
#include <gtest/gtest.h>

#include "http/api_error.h"
#include "marketplace/ifood_routes/hours_body.h"

namespace zumbra::marketplace {
namespace {

using nlohmann::json;
using Week = std::vector<ifood::HoursInterval>;

// Ten intervals a day that only touch one another: 00:00–01:00, 01:00–02:00, …
Week ten_a_day() {
  // Builds 7 × 10 = 70 intervals, exactly the weekly limit. That is why adding one more interval,
  // below, is refused.
  Week week;
  for (const char* day :
       {"MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY", "SUNDAY"}) {
    for (int hour = 0; hour < 10; ++hour) {
      // Pads single-digit hours with a zero: at(9) gives "09:00" and at(10) gives "10:00", the
      // highest value reached.
      const auto at = [](int h) { return (h < 10 ? "0" : "") + std::to_string(h) + ":00"; };
      week.push_back({day, at(hour), at(hour + 1)});
    }
  }
  return week;
}

TEST(WeekRefusal, AcceptsTheWeeksTheHoursCardAccepts) {
  // An end of "00:00" is read as the end of the day. So 18:00–00:00 and even 00:00–00:00 are
  // accepted, while 10:00–10:00 is refused.
  const std::vector<std::pair<const char*, Week>> accepted = {
      {"lunch and dinner",
       {{"MONDAY", "11:00", "15:00"}, {"MONDAY", "18:00", "23:00"}, {"SUNDAY", "18:00", "23:00"}}},
      {"until midnight", {{"FRIDAY", "18:00", "00:00"}}},
      {"the whole day", {{"SATURDAY", "00:00", "00:00"}}},
      {"intervals that only touch", {{"MONDAY", "15:00", "18:00"}, {"MONDAY", "11:00", "15:00"}}},
      {"seventy intervals", ten_a_day()},
  };
  for (const auto& [label, week] : accepted) {
    EXPECT_EQ(week_refusal(week), std::nullopt) << label;
  }
}

// Each week must yield exactly the given sentence, the first fault found.
TEST(WeekRefusal, NamesTheFirstFaultInTheCardsWords) {
  // The extra Sunday interval overlaps nothing, since Sunday's others end at 10:00, so only the
  // count is at fault.
  Week seventy_one = ten_a_day();
  seventy_one.push_back({"SUNDAY", "22:00", "23:00"});
  // "24:00" and "10:00:00" get the same sentence as an empty time: any time that is not HH:MM with
  // an hour from 00 to 23 counts as not given. The overlap sentence lists the two intervals in
  // start order, whatever order they came in.
  const std::vector<std::tuple<const char*, Week, std::string>> refused = {
      {"crossing midnight",
       {{"MONDAY", "22:00", "02:00"}},
       "Horário de segunda-feira: o fim (02:00) deve ser posterior ao início (22:00)."},
      {"empty end", {{"SUNDAY", "18:00", ""}}, "Informe o início e o fim do horário de domingo."},
      {"hour 24",
       {{"TUESDAY", "24:00", "23:00"}},
       "Informe o início e o fim do horário de terça-feira."},
      {"seconds",
       {{"TUESDAY", "10:00:00", "11:00"}},
       "Informe o início e o fim do horário de terça-feira."},
      {"start equal to end",
       {{"SATURDAY", "10:00", "10:00"}},
       "Horário de sábado: o fim (10:00) deve ser posterior ao início (10:00)."},
      {"overlap, written in start order",
       {{"WEDNESDAY", "18:00", "00:00"}, {"WEDNESDAY", "11:00", "19:30"}},
       "Horários de quarta-feira se sobrepõem: 11:00–19:30 e 18:00–00:00."},
      // Monday is checked before Sunday, whatever order the list came in.
      {"first day first",
       {{"SUNDAY", "", ""}, {"MONDAY", "23:00", "22:00"}},
       "Horário de segunda-feira: o fim (22:00) deve ser posterior ao início (23:00)."},
      {"no interval", {}, "Informe ao menos um horário de funcionamento."},
      {"seventy-one intervals", seventy_one, "Informe no máximo 70 horários na semana."},
  };
  for (const auto& [label, week, sentence] : refused) {
    EXPECT_EQ(week_refusal(week), sentence) << label;
  }
}

// The status, code and sentence of the refusal `read` throws.
std::tuple<int, std::string, std::string> refusal_of(const json& body) {
  // `read_week` must throw. If it does not, ADD_FAILURE records a non-fatal failure and the empty
  // tuple returned cannot match any expectation.
  try {
    read_week(body);
  } catch (const http::ApiError& error) {
    return {error.status(), error.code(), error.message()};
  }
  ADD_FAILURE() << "accepted " << body.dump();
  return {};
}

TEST(ReadWeek, ReadsTheWireFormAndRefusesOtherShapes) {
  // The wire form is an object whose "shifts" array holds dayOfWeek/start/end objects. They are
  // read back as intervals in the same order.
  EXPECT_EQ(read_week(json::parse(R"({"shifts": [
              {"dayOfWeek": "MONDAY", "start": "11:00", "end": "15:00"},
              {"dayOfWeek": "SUNDAY", "start": "18:00", "end": "00:00"}]})")),
            (Week{{"MONDAY", "11:00", "15:00"}, {"SUNDAY", "18:00", "00:00"}}));

  const std::string shape =
      "Envie o horário de funcionamento como a lista \"shifts\" de dias com início e fim.";
  // Four wrong shapes: no "shifts", "shifts" not an array, an element that is not an object, and
  // an element without dayOfWeek. Each gets the same 400 INVALID_FIELD and the shape sentence.
  for (const json& body : {json::object(), json({{"shifts", "MONDAY"}}), json({{"shifts", {1}}}),
                           json::parse(R"({"shifts": [{"start": "11:00", "end": "15:00"}]})")}) {
    EXPECT_EQ(refusal_of(body), std::make_tuple(400, std::string("INVALID_FIELD"), shape))
        << body.dump();
  }
  // Day names are matched case-sensitively, so "monday" is an unknown day.
  EXPECT_EQ(std::get<2>(refusal_of(json::parse(
                R"({"shifts": [{"dayOfWeek": "monday", "start": "11:00", "end": "15:00"}]})"))),
            "Dia da semana desconhecido no horário: use MONDAY a SUNDAY.");
  // A time that is not text is a time not given.
  EXPECT_EQ(std::get<2>(refusal_of(json::parse(
                R"({"shifts": [{"dayOfWeek": "FRIDAY", "start": 1100, "end": "15:00"}]})"))),
            "Informe o início e o fim do horário de sexta-feira.");
  // An empty array has the right shape but breaks the week rules. It is still a 400 INVALID_FIELD,
  // carrying the week rule's sentence.
  EXPECT_EQ(refusal_of({{"shifts", json::array()}}),
            std::make_tuple(400, std::string("INVALID_FIELD"),
                            std::string("Informe ao menos um horário de funcionamento.")));
}

TEST(WeekJson, WritesEachIntervalWithItsDay) {
  EXPECT_EQ(week_json({{"MONDAY", "11:00", "15:00"}, {"TUESDAY", "18:00", "00:00"}}),
            json::parse(R"({"shifts": [
              {"dayOfWeek": "MONDAY", "start": "11:00", "end": "15:00"},
              {"dayOfWeek": "TUESDAY", "start": "18:00", "end": "00:00"}]})"));
  // An empty week is written as an empty array, even though `read_week` would refuse that body.
  EXPECT_EQ(week_json({}), json::parse(R"({"shifts": []})"));
}

}  // namespace
}  // namespace zumbra::marketplace
