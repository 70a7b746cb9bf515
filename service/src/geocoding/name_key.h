#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zumbra::geocoding {

// Lower-case ASCII letters and digits, accents dropped ("Independência" -> "independencia"),
// everything else a single space between words.
std::string fold_text(std::string_view utf8);

struct NameWord {
  std::string typed;  // folded, as written
  std::string word;  // abbreviation spelled out, numbers as digits ("dr" -> "doutor", "xv" -> "15")
};

// A street name as matching sees it: the kind of street set apart (so "R.", "Rua", "Av." and
// "Avenida" do not count) and linking words ("de", "da", …) dropped.
struct StreetKey {
  std::string kind;  // "rua", "avenida", …; empty when the name starts with none
  std::vector<NameWord> words;
};

StreetKey street_key(std::string_view name);

enum class NameMatch { kNone, kPartial, kExact };

// Exact: the same words and no other kind of street. Partial: the same words under another
// kind, every typed word starting a word of the name ("duque" for "Duque de Caxias"), or the
// name's words all typed among others.
NameMatch match_street(const StreetKey& typed, const StreetKey& name);

// For suggestions while typing: every typed word starts a different word of the name.
bool typed_words_start_name(const StreetKey& typed, const StreetKey& name);

}  // namespace zumbra::geocoding
