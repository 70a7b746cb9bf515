/*
 * Implements the in-memory Geocoder over parsed street segments. The constructor groups segments
 * into one Street per (street, city) pair in order of first appearance, each with a precomputed
 * name key and its segments sorted by first number. All three queries then scan every street
 * linearly. suggest_streets ranks name matches, lookup_postal_code resolves a CEP to a single
 * street, and locate picks a segment per matching street and interpolates a point along it. When a
 * reference position is given, distance to it orders the results; without one every distance is 0
 * and the name or the street order decides.
 */
#include "geocoding/gazetteer.h"

#include <algorithm>
#include <limits>
#include <map>
#include <tuple>

#include "geocoding/house_number.h"
#include "geocoding/postal_code.h"

namespace zumbra::geocoding {
namespace {

// Caps on the results of suggest_streets and locate, both applied after sorting.
constexpr std::size_t kMaxSuggestions = 5;
constexpr std::size_t kMaxCandidates = 5;

double distance_to(const std::optional<money::Point>& near, money::Point point) {
  // With no reference point every distance is 0, so distance never decides the order.
  return near ? money::distance_meters(*near, point) : 0.0;
}

money::Point middle_of(const StreetSegment& segment) {
  // Integer midpoint of the range, e.g. 1..100 gives 50.
  return point_at(segment, (segment.first_number + segment.last_number) / 2);
}

// How far a number lies outside a segment's range (0 inside it).
int numbers_away(const StreetSegment& segment, int number) {
  // Example: the range 10..50 gives 10 for number 60 and 6 for number 4.
  if (number < segment.first_number) return segment.first_number - number;
  if (number > segment.last_number) return number - segment.last_number;
  return 0;
}

std::string formatted_address(const StreetSegment& segment, const std::string& number) {
  std::string text = segment.street;
  // An empty number is left out together with its comma.
  if (!number.empty()) text += ", " + number;
  text += " - ";
  if (!segment.neighborhood.empty()) text += segment.neighborhood + ", ";
  text += segment.city + " - " + segment.state + ", " + format_postal_code(segment.postal_code);
  return text;
}

}  // namespace

Gazetteer::Gazetteer(const std::vector<StreetSegment>& segments) {
  std::map<std::pair<std::string, std::string>, std::size_t> index;
  for (const StreetSegment& segment : segments) {
    // The same street name in another city is a separate Street; index maps each pair to its
    // position in streets_.
    const auto [it, added] = index.try_emplace({segment.street, segment.city}, streets_.size());
    if (added) streets_.push_back({segment.street, segment.city, street_key(segment.street), {}});
    streets_[it->second].segments.push_back(segment);
  }
  for (Street& street : streets_) {
    // std::sort is not stable, so segments sharing a first number may end up in any order.
    std::sort(street.segments.begin(), street.segments.end(),
              [](const StreetSegment& a, const StreetSegment& b) {
                return a.first_number < b.first_number;
              });
  }
}

std::vector<StreetSuggestion> Gazetteer::suggest_streets(std::string_view text,
                                                         std::optional<money::Point> near) const {
  const StreetKey typed = street_key(text);
  // Text whose key has neither words nor a kind matches nothing.
  if (typed.words.empty() && typed.kind.empty()) return {};
  // Names that begin with what was typed first, then the typed kind of street, then the
  // nearest to the store.
  using Rank = std::tuple<bool, bool, double, std::string>;
  std::vector<std::pair<Rank, const Street*>> found;
  for (const Street& street : streets_) {
    // Typing only a street kind matches every street of that kind; otherwise
    // typed_words_start_name decides.
    const bool matches = typed.words.empty() ? street.key.kind == typed.kind
                                             : typed_words_start_name(typed, street.key);
    if (!matches) continue;
    // begins compares the first word in either of its two forms.
    const bool begins = typed.words.empty() ||
                        (!street.key.words.empty() &&
                         (street.key.words.front().word.starts_with(typed.words.front().word) ||
                          street.key.words.front().typed.starts_with(typed.words.front().typed)));
    const bool same_kind = typed.kind.empty() || typed.kind == street.key.kind;
    found.push_back(
        {{!begins, !same_kind, distance_to(near, middle_of(street.segments.front())), street.name},
         &street});
  }
  std::sort(found.begin(), found.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<StreetSuggestion> suggestions;
  for (const auto& [rank, street] : found) {
    if (suggestions.size() == kMaxSuggestions) break;
    suggestions.push_back({street->name, street->city});
  }
  return suggestions;
}

std::optional<PostalCodeStreet> Gazetteer::lookup_postal_code(std::string_view digits) const {
  const Street* named = nullptr;
  const StreetSegment* first = nullptr;
  for (const Street& street : streets_) {
    for (const StreetSegment& segment : street.segments) {
      if (segment.postal_code != digits) continue;
      // A CEP shared by several streets is a general one: it names no street.
      if (named != nullptr && named != &street) return std::nullopt;
      named = &street;
      // The neighborhood comes from the first matching segment, in street order and then by first
      // number.
      if (first == nullptr) first = &segment;
    }
  }
  if (named == nullptr) return std::nullopt;
  PostalCodeStreet result{named->name, std::nullopt};
  if (!first->neighborhood.empty()) result.neighborhood = first->neighborhood;
  return result;
}

std::vector<Candidate> Gazetteer::locate(const AddressQuery& query) const {
  const StreetKey typed = street_key(query.street_name);
  std::vector<const Street*> exact;
  std::vector<const Street*> partial;
  for (const Street& street : streets_) {
    const NameMatch match = match_street(typed, street.key);
    if (match == NameMatch::kExact) exact.push_back(&street);
    if (match == NameMatch::kPartial) partial.push_back(&street);
  }
  // Partial matches are used only when no street matches exactly.
  const bool exact_name = !exact.empty();
  const std::optional<int> number = house_number(query.street_number);

  std::vector<Candidate> candidates;
  for (const Street* street : exact_name ? exact : partial) {
    // Without a number the middle segment by index is used, at its range midpoint.
    const StreetSegment* segment = &street->segments[street->segments.size() / 2];
    bool number_found = false;
    if (number) {
      int best = std::numeric_limits<int>::max();
      for (const StreetSegment& each : street->segments) {
        // Strict < keeps the lowest-numbered segment on ties. best ends at 0 when some range holds
        // the number.
        if (numbers_away(each, *number) < best) {
          best = numbers_away(each, *number);
          segment = &each;
        }
      }
      number_found = best == 0;
    }
    Candidate candidate;
    // point_at clamps a number outside the chosen segment's range to its nearer end.
    candidate.point = number ? point_at(*segment, *number) : middle_of(*segment);
    // A number that house_number cannot read always marks the candidate partial, as does a number
    // outside every range.
    candidate.partial_match = !exact_name || !number_found;
    candidate.parts.street_name = street->name;
    if (number) candidate.parts.street_number = query.street_number;
    if (!segment->neighborhood.empty()) candidate.parts.neighborhood = segment->neighborhood;
    candidate.parts.postal_code = format_postal_code(segment->postal_code);
    candidate.formatted_address =
        formatted_address(*segment, number ? query.street_number : std::string());
    candidates.push_back(std::move(candidate));
  }
  // stable_sort keeps the street order for equal distances, so without a reference point the order
  // is the constructor's.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [&](const Candidate& a, const Candidate& b) {
                     return distance_to(query.near, a.point) < distance_to(query.near, b.point);
                   });
  // Cutting after the sort keeps the five nearest candidates.
  if (candidates.size() > kMaxCandidates) candidates.resize(kMaxCandidates);
  return candidates;
}

}  // namespace zumbra::geocoding
