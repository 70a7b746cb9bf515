/*
 * Formats epoch milliseconds as ISO-8601 UTC text with milliseconds, writing digits straight into
 * a caller's buffer. The string, JSON and writer forms all go through format_iso_utc.
 */
#include "records/iso_time.h"

#include <array>
#include <chrono>
#include <cstdio>

namespace zumbra::records {
namespace {

constexpr std::int64_t kMsPerDay = 24LL * 60 * 60 * 1000;

// Writes exactly count digits right to left, zero-padded: put_digits(at, 7, 2) gives "07".
void put_digits(char* at, unsigned value, int count) {
  for (int i = count - 1; i >= 0; --i) {
    at[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
}

}  // namespace

std::string_view format_iso_utc(std::int64_t epoch_ms, IsoText& text) {
  using namespace std::chrono;
  // Days and the time of day, both counted down from the instant (floor, also before 1970).
  std::int64_t day_number = epoch_ms / kMsPerDay;
  // For -1 ms the division gives 0 and the remainder -1, so of_day becomes 86,399,999 on day -1,
  // which is 1969-12-31T23:59:59.999Z.
  std::int64_t of_day = epoch_ms % kMsPerDay;
  if (of_day < 0) {
    of_day += kMsPerDay;
    --day_number;
  }
  const year_month_day date{sys_days{days{day_number}}};
  const int year = static_cast<int>(date.year());
  const auto ms = static_cast<unsigned>(of_day);
  // Negative or five-digit years do not fit the fixed layout, so snprintf writes them with
  // whatever length they take.
  if (year < 0 || year > 9999) {
    // Out of the four-digit years nothing ever stores; written as the C library writes it.
    const int length =
        std::snprintf(text.data(), text.size(), "%04d-%02u-%02uT%02u:%02u:%02u.%03uZ", year,
                      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                      ms / 3'600'000, ms / 60'000 % 60, ms / 1000 % 60, ms % 1000);
    return {text.data(), static_cast<std::size_t>(length)};
  }
  // Fixed layout: year at 0-3, month 5-6, day 8-9, hour 11-12, minute 14-15, second 17-18,
  // milliseconds 20-22, 'Z' at 23, 24 characters in all, with no terminator.
  char* at = text.data();
  put_digits(at, static_cast<unsigned>(year), 4);
  at[4] = '-';
  put_digits(at + 5, static_cast<unsigned>(date.month()), 2);
  at[7] = '-';
  put_digits(at + 8, static_cast<unsigned>(date.day()), 2);
  at[10] = 'T';
  put_digits(at + 11, ms / 3'600'000, 2);
  at[13] = ':';
  put_digits(at + 14, ms / 60'000 % 60, 2);
  at[16] = ':';
  put_digits(at + 17, ms / 1000 % 60, 2);
  at[19] = '.';
  put_digits(at + 20, ms % 1000, 3);
  at[23] = 'Z';
  return {text.data(), 24};
}

std::string iso_utc(std::int64_t epoch_ms) {
  IsoText text;
  return std::string(format_iso_utc(epoch_ms, text));
}

nlohmann::json iso_or_null(const std::optional<std::int64_t>& epoch_ms) {
  return epoch_ms ? nlohmann::json(iso_utc(*epoch_ms)) : nlohmann::json(nullptr);
}

// Formats into a stack buffer and hands the view to the writer, with no std::string in between.
void write_instant(JsonWriter& out, const std::optional<std::int64_t>& epoch_ms) {
  if (!epoch_ms) {
    out.null();
    return;
  }
  IsoText text;
  out.string(format_iso_utc(*epoch_ms, text));
}

}  // namespace zumbra::records
