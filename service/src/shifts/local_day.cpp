/*
 * Converts between local calendar days and UTC epoch milliseconds, using one fixed offset per
 * Brazilian time zone name. Both directions shift by the same offset, so calling local_date on
 * local_day_start_ms's result gives back the same date.
 */
#include "shifts/local_day.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <utility>

namespace zumbra::shifts {

int utc_offset_minutes(std::string_view time_zone) {
  static constexpr std::array<std::pair<std::string_view, int>, 14> kZones{{
      {"America/Noronha", -120},
      {"America/Sao_Paulo", -180},
      {"America/Bahia", -180},
      {"America/Fortaleza", -180},
      {"America/Recife", -180},
      {"America/Belem", -180},
      {"America/Maceio", -180},
      {"America/Araguaina", -180},
      {"America/Manaus", -240},
      {"America/Cuiaba", -240},
      {"America/Campo_Grande", -240},
      {"America/Porto_Velho", -240},
      {"America/Boa_Vista", -240},
      {"America/Rio_Branco", -300},
  }};
  // The lookup is a linear scan for an exact name match. A name not in the table gives -180.
  for (const auto& [name, offset] : kZones) {
    if (name == time_zone) return offset;
  }
  return -180;
}

std::optional<std::int64_t> local_day_start_ms(std::string_view date, std::string_view time_zone) {
  // Only the exact YYYY-MM-DD shape passes. Together with the digit check below, this leaves the
  // stoi calls nothing to fail on.
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return std::nullopt;
  int y = 0;
  unsigned m = 0;
  unsigned d = 0;
  for (std::size_t i = 0; i < 10; ++i) {
    if (i == 4 || i == 7) continue;
    if (date[i] < '0' || date[i] > '9') return std::nullopt;
  }
  y = std::stoi(std::string(date.substr(0, 4)));
  m = static_cast<unsigned>(std::stoi(std::string(date.substr(5, 2))));
  d = static_cast<unsigned>(std::stoi(std::string(date.substr(8, 2))));
  const std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{m},
                                        std::chrono::day{d}};
  // Rejects impossible days, such as month 13 or day 31 of a 30-day month.
  if (!ymd.ok()) return std::nullopt;
  const auto days = std::chrono::sys_days{ymd}.time_since_epoch().count();
  // Local midnight is the day count times 1440 minutes, minus the offset. With -180, day 1 starts
  // at (1440 + 180) × 60000 = 97,200,000 ms, three hours after UTC midnight.
  return (static_cast<std::int64_t>(days) * 1440 - utc_offset_minutes(time_zone)) * 60'000;
}

std::string local_date(std::int64_t epoch_ms, std::string_view time_zone) {
  using namespace std::chrono;
  // Adding the offset turns UTC into local wall time before flooring to the day. At -180, an
  // instant at 01:00 UTC falls on the previous local day.
  const sys_time<milliseconds> local{
      milliseconds{epoch_ms + utc_offset_minutes(time_zone) * 60'000LL}};
  const year_month_day ymd{floor<days>(local)};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
  return text;
}

}  // namespace zumbra::shifts
