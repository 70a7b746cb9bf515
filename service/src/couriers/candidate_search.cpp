/*
 * Matches a courier against the text typed into the picker's search. The search and the name are
 * both folded into lower case with the listed accented letters turned into plain ones before the
 * substring test. The phone is compared by digits only, and the public id must be equal after
 * folding.
 */
#include "couriers/candidate_search.h"

#include <array>
#include <cctype>
#include <utility>

#include "records/request_fields.h"

namespace zumbra::couriers {
namespace {

// Keeps only the ASCII digits, so for example "(11) 98" becomes "1198".
std::string digits_of(std::string_view text) {
  std::string digits;
  for (const char c : text) {
    if (c >= '0' && c <= '9') digits.push_back(c);
  }
  return digits;
}

}  // namespace

std::string fold_text(std::string_view text) {
  static constexpr std::array<std::pair<std::string_view, char>, 24> kFolds{{
      {"á", 'a'}, {"à", 'a'}, {"â", 'a'}, {"ã", 'a'}, {"Á", 'a'}, {"À", 'a'},
      {"Â", 'a'}, {"Ã", 'a'}, {"é", 'e'}, {"ê", 'e'}, {"É", 'e'}, {"Ê", 'e'},
      {"í", 'i'}, {"Í", 'i'}, {"ó", 'o'}, {"ô", 'o'}, {"õ", 'o'}, {"Ó", 'o'},
      {"Ô", 'o'}, {"Õ", 'o'}, {"ú", 'u'}, {"Ú", 'u'}, {"ç", 'c'}, {"Ç", 'c'},
  }};
  std::string out;
  // The loop walks by bytes. At each position it tries every multi-byte accented spelling first,
  // and a match writes one plain letter and skips its bytes; otherwise one byte is lowercased. For
  // example "Ção" gives "c", then "a", then "o", so "cao".
  for (std::size_t i = 0; i < text.size();) {
    bool folded = false;
    for (const auto& [from, to] : kFolds) {
      if (text.substr(i, from.size()) == from) {
        out.push_back(to);
        i += from.size();
        folded = true;
        break;
      }
    }
    if (!folded) {
      out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(text[i]))));
      ++i;
    }
  }
  return out;
}

bool matches_search(std::string_view search, std::string_view name,
                    const std::optional<std::string>& phone,
                    const std::optional<std::string>& public_id) {
  const std::string wanted = fold_text(records::trim(search));
  // A search that is empty after trimming matches every courier.
  if (wanted.empty()) return true;
  if (fold_text(name).find(wanted) != std::string::npos) return true;
  // The digits come from the folded search, so letters mixed in do not matter. A search of "98a7"
  // gives "987", which is three digits and is enough for the phone test.
  const std::string wanted_digits = digits_of(wanted);
  if (phone && wanted_digits.size() >= 3 &&
      digits_of(*phone).find(wanted_digits) != std::string::npos) {
    return true;
  }
  return public_id && fold_text(*public_id) == wanted;
}

}  // namespace zumbra::couriers
