/*
 * Parses the tab-separated gazetteer text into StreetSegment rows. It fails on the first bad line
 * with a GazetteerFormatError that carries the physical line number and a pt-BR reason. Blank
 * lines and lines starting with '#' are skipped anywhere. The first other line must be the exact
 * header, and each later line is one 11-column row. point_at then interpolates positions along a
 * parsed segment.
 */
#include "geocoding/gazetteer_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "geocoding/postal_code.h"

namespace zumbra::geocoding {
namespace {

std::vector<std::string_view> split_tabs(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    const auto tab = line.find('\t', start);
    // Every tab splits, so "a\t\tb" gives three fields with an empty middle one, and a trailing
    // tab adds an empty last field.
    fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

[[noreturn]] void fail(int line_number, const std::string& what) {
  throw GazetteerFormatError("gazetteer, linha " + std::to_string(line_number) + ": " + what);
}

template <typename Number>
Number number_field(std::string_view text, int line_number, std::string_view column) {
  Number value{};
  // from_chars accepts no leading spaces or '+'. The end check refuses trailing text such as
  // "12a".
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) {
    fail(line_number,
         "valor inválido na coluna " + std::string(column) + ": \"" + std::string(text) + "\"");
  }
  return value;
}

money::Point point_field(std::string_view latitude, std::string_view longitude, int line_number,
                         std::string_view which) {
  const money::Point point{
      number_field<double>(latitude, line_number, std::string(which) + "_latitude"),
      number_field<double>(longitude, line_number, std::string(which) + "_longitude")};
  // For doubles, from_chars also reads "inf" and "nan", which this check refuses along with
  // out-of-range degrees.
  if (!std::isfinite(point.latitude) || !std::isfinite(point.longitude) ||
      std::fabs(point.latitude) > 90 || std::fabs(point.longitude) > 180) {
    fail(line_number, "coordenadas fora do globo");
  }
  return point;
}

StreetSegment parse_row(std::string_view line, int line_number) {
  const std::vector<std::string_view> fields = split_tabs(line);
  if (fields.size() != 11) {
    fail(line_number,
         "esperadas 11 colunas separadas por tabulação, há " + std::to_string(fields.size()));
  }
  StreetSegment segment;
  segment.street = fields[0];
  segment.neighborhood = fields[1];
  segment.city = fields[2];
  segment.state = fields[3];
  // The neighborhood may be empty; street, city and state may not.
  if (segment.street.empty() || segment.city.empty() || segment.state.empty()) {
    fail(line_number, "rua, cidade e estado são obrigatórios");
  }
  const auto postal_code = postal_code_digits(fields[4]);
  if (!postal_code) fail(line_number, "CEP inválido: \"" + std::string(fields[4]) + "\"");
  segment.postal_code = *postal_code;
  segment.first_number = number_field<int>(fields[5], line_number, "first_number");
  segment.last_number = number_field<int>(fields[6], line_number, "last_number");
  // A range of a single number, with first equal to last, is allowed.
  if (segment.first_number < 0 || segment.last_number < segment.first_number) {
    fail(line_number, "faixa de números inválida");
  }
  segment.start = point_field(fields[7], fields[8], line_number, "start");
  segment.end = point_field(fields[9], fields[10], line_number, "end");
  return segment;
}

}  // namespace

std::vector<StreetSegment> parse_gazetteer(std::string_view text) {
  std::vector<StreetSegment> segments;
  bool header_seen = false;
  int line_number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    // Text without a final newline still yields its last line. After a final newline, start passes
    // the end and the loop stops.
    const auto newline = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, newline - start);
    start = newline + 1;
    // line_number counts every physical line, skipped ones included, so errors point at the line
    // in the file.
    ++line_number;
    // A trailing CR is dropped so files with CRLF endings parse the same.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    if (!header_seen) {
      if (line != kGazetteerHeader)
        fail(line_number, "cabeçalho esperado: " + std::string(kGazetteerHeader));
      header_seen = true;
      continue;
    }
    segments.push_back(parse_row(line, line_number));
  }
  // A file with only a header and comments is an error, so parsing never returns an empty list.
  if (segments.empty()) throw GazetteerFormatError("gazetteer sem nenhuma rua");
  return segments;
}

money::Point point_at(const StreetSegment& segment, int number) {
  const int span = segment.last_number - segment.first_number;
  const int clamped = std::clamp(number, segment.first_number, segment.last_number);
  // A single-number segment maps to its midpoint. Otherwise, e.g., range 100..200 and number 150
  // give share 0.5, halfway from start to end. Number 250 is clamped to 200 and gives the end
  // point.
  const double share = span == 0 ? 0.5 : static_cast<double>(clamped - segment.first_number) / span;
  return {segment.start.latitude + share * (segment.end.latitude - segment.start.latitude),
          segment.start.longitude + share * (segment.end.longitude - segment.start.longitude)};
}

}  // namespace zumbra::geocoding
