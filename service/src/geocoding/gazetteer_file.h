#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "money/distance.h"

namespace zumbra::geocoding {

// One stretch of a street: its numbers run evenly from the start point to the end point.
struct StreetSegment {
  std::string street;  // full name, as shown ("Avenida Independência")
  std::string neighborhood;
  std::string city;
  std::string state;        // "SP"
  std::string postal_code;  // eight digits
  int first_number = 0;
  int last_number = 0;
  money::Point start;
  money::Point end;
};

class GazetteerFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The columns of the tab-separated file, in order, as its header line names them.
inline constexpr std::string_view kGazetteerHeader =
    "street\tneighborhood\tcity\tstate\tpostal_code\tfirst_number\tlast_number\tstart_latitude\t"
    "start_longitude\tend_latitude\tend_longitude";

// Reads the file's text: a header line, then one segment a line; blank lines and lines starting
// with '#' are skipped. The first faulty line is reported by number.
std::vector<StreetSegment> parse_gazetteer(std::string_view text);

// Where a house number lies on the segment (numbers outside it are pulled to its ends).
money::Point point_at(const StreetSegment& segment, int number);

}  // namespace zumbra::geocoding
