/*
 * Reduces street names to comparable keys and compares them. fold_text turns UTF-8 into lower-case
 * ASCII words. street_key sets aside a leading street kind, drops linking words and pairs each
 * remaining word with a canonical form: abbreviations spelled out, and digits for number words and
 * Roman numerals. match_street then grades two keys as exact, partial or no match. The lookup
 * tables are function-local statics, built on first use and only read afterwards.
 */
#include "geocoding/name_key.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <sstream>

namespace zumbra::geocoding {
namespace {

// U+00C0 to U+00FF folded to one ASCII letter each; a blank stands for signs such as × and ÷.
constexpr std::string_view kLatin1Folded =
    "aaaaaaaceeeeiiiidnooooo ouuuuy s"
    "aaaaaaaceeeeiiiidnooooo ouuuuy y";

// Consulted only for a name's first word, so "av" later in a name stays an ordinary word.
const std::map<std::string, std::string, std::less<>>& street_kinds() {
  static const std::map<std::string, std::string, std::less<>> kinds = {
      {"r", "rua"},           {"rua", "rua"},
      {"av", "avenida"},      {"ave", "avenida"},
      {"avenida", "avenida"}, {"al", "alameda"},
      {"alameda", "alameda"}, {"tv", "travessa"},
      {"trav", "travessa"},   {"travessa", "travessa"},
      {"pc", "praca"},        {"pca", "praca"},
      {"praca", "praca"},     {"lg", "largo"},
      {"largo", "largo"},     {"est", "estrada"},
      {"estr", "estrada"},    {"estrada", "estrada"},
      {"rod", "rodovia"},     {"rodovia", "rodovia"},
      {"viela", "viela"},     {"bc", "beco"},
      {"beco", "beco"},
  };
  return kinds;
}

// Keys are folded words: "Dr." folds to "dr" and becomes "doutor", and "Dois" folds to "dois" and
// becomes "2".
const std::map<std::string, std::string, std::less<>>& spelled_out() {
  static const std::map<std::string, std::string, std::less<>> words = {
      {"dr", "doutor"},
      {"dra", "doutora"},
      {"prof", "professor"},
      {"profa", "professora"},
      {"cel", "coronel"},
      {"cap", "capitao"},
      {"ten", "tenente"},
      {"sgt", "sargento"},
      {"mal", "marechal"},
      {"gen", "general"},
      {"brig", "brigadeiro"},
      {"alm", "almirante"},
      {"des", "desembargador"},
      {"eng", "engenheiro"},
      {"sen", "senador"},
      {"dep", "deputado"},
      {"gov", "governador"},
      {"pres", "presidente"},
      {"pe", "padre"},
      {"mons", "monsenhor"},
      {"fr", "frei"},
      {"d", "dom"},
      {"s", "sao"},
      {"sto", "santo"},
      {"sta", "santa"},
      {"sra", "senhora"},
      {"jd", "jardim"},
      {"exp", "expedicionario"},
      {"vol", "voluntario"},
      {"com", "comendador"},
      {"cons", "conselheiro"},
      {"visc", "visconde"},
      {"um", "1"},
      {"uma", "1"},
      {"primeiro", "1"},
      {"dois", "2"},
      {"duas", "2"},
      {"tres", "3"},
      {"quatro", "4"},
      {"cinco", "5"},
      {"seis", "6"},
      {"sete", "7"},
      {"oito", "8"},
      {"nove", "9"},
      {"dez", "10"},
      {"onze", "11"},
      {"doze", "12"},
      {"treze", "13"},
      {"catorze", "14"},
      {"quatorze", "14"},
      {"quinze", "15"},
      {"dezesseis", "16"},
      {"dezessete", "17"},
      {"dezoito", "18"},
      {"dezenove", "19"},
      {"vinte", "20"},
      {"trinta", "30"},
  };
  return words;
}

bool is_linking_word(std::string_view word) {
  static const std::set<std::string, std::less<>> linking = {"de", "da", "do", "das", "dos", "e"};
  return linking.contains(word);
}

// Roman numerals of street names ("XV de Novembro", "Dom Pedro II") up to 39, as digits.
std::string roman_to_digits(std::string_view word) {
  // Letters other than i, v and x mean no numeral; "l" cannot be written, which is why the range
  // stops at 39.
  if (word.empty() || word.find_first_not_of("ivx") != std::string_view::npos) return {};
  int value = 0;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const int here = word[i] == 'i' ? 1 : word[i] == 'v' ? 5 : 10;
    const int next = i + 1 < word.size() ? (word[i + 1] == 'i'   ? 1
                                            : word[i + 1] == 'v' ? 5
                                                                 : 10)
                                         : 0;
    // A symbol smaller than the next one subtracts: "xiv" adds 10, subtracts 1 and adds 5, giving
    // 14.
    value += here < next ? -here : here;
  }
  if (value <= 0 || value >= 40) return {};
  // Only the canonical spelling counts, so words such as "vix" stay words.
  static constexpr std::array<std::string_view, 10> kUnits = {"",  "i",  "ii",  "iii",  "iv",
                                                              "v", "vi", "vii", "viii", "ix"};
  std::string canonical(static_cast<std::size_t>(value / 10), 'x');
  canonical += kUnits[static_cast<std::size_t>(value % 10)];
  // "vix" also sums to 14 but differs from the canonical "xiv", so it stays a word.
  return canonical == word ? std::to_string(value) : std::string();
}

std::string canonical_word(const std::string& typed) {
  // Abbreviations are tried first, then Roman numerals, then digit runs.
  if (const auto it = spelled_out().find(typed); it != spelled_out().end()) return it->second;
  if (std::string roman = roman_to_digits(typed); !roman.empty()) return roman;
  // Leading zeros go, so "007" becomes "7"; a run of zeros only is kept as written.
  if (typed.find_first_not_of('0') != std::string::npos &&
      typed.find_first_not_of("0123456789") == std::string::npos) {
    return typed.substr(typed.find_first_not_of('0'));
  }
  return typed;
}

// Typed "dou" matches the name word "dr" because "dou" starts "doutor", the canonical form of
// "dr"; raw-against-raw prefixes also count.
bool starts_with_word(const NameWord& name_word, const NameWord& typed) {
  return name_word.word.starts_with(typed.word) || name_word.word.starts_with(typed.typed) ||
         name_word.typed.starts_with(typed.typed);
}

bool same_words(const StreetKey& a, const StreetKey& b) {
  // Order matters and counts must agree, so "pedro ii" and "ii pedro" differ.
  return std::equal(a.words.begin(), a.words.end(), b.words.begin(), b.words.end(),
                    [](const NameWord& x, const NameWord& y) { return x.word == y.word; });
}

// Every word of `name` appears among the words of `typed`.
bool name_words_all_typed(const StreetKey& typed, const StreetKey& name) {
  return std::all_of(name.words.begin(), name.words.end(), [&](const NameWord& word) {
    return std::any_of(typed.words.begin(), typed.words.end(),
                       [&](const NameWord& other) { return other.word == word.word; });
  });
}

}  // namespace

std::string fold_text(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  const auto put = [&out](char c) {
    if (c == ' ') {
      // Never starts with a space or writes two in a row, so "Av.  Brasil" folds to "av brasil".
      if (!out.empty() && out.back() != ' ') out.push_back(' ');
    } else {
      out.push_back(c);
    }
  };
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80) {
      if (byte >= 'A' && byte <= 'Z') {
        put(static_cast<char>(byte - 'A' + 'a'));
      } else if ((byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9')) {
        put(static_cast<char>(byte));
      } else {
        put(' ');
      }
      continue;
    }
    // Two-byte sequences C3 80..C3 BF are U+00C0..U+00FF; every other character separates words.
    if (byte == 0xC3 && i + 1 < utf8.size()) {
      const auto next = static_cast<unsigned char>(utf8[i + 1]);
      if (next >= 0x80 && next <= 0xBF) {
        // The second byte minus 0x80 indexes the 64-entry table.
        put(kLatin1Folded[next - 0x80]);
        ++i;
        continue;
      }
    }
    while (i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) ++i;
    put(' ');
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

StreetKey street_key(std::string_view name) {
  StreetKey key;
  std::istringstream words(fold_text(name));
  std::string typed;
  bool first = true;
  while (words >> typed) {
    if (first) {
      first = false;
      // "R. Duque de Caxias" gives kind "rua" and the words "duque" and "caxias".
      if (const auto it = street_kinds().find(typed); it != street_kinds().end()) {
        key.kind = it->second;
        continue;
      }
    }
    // Linking words are dropped in every position, including the first when it is not a kind.
    if (is_linking_word(typed)) continue;
    std::string word = canonical_word(typed);
    key.words.push_back({std::move(typed), std::move(word)});
  }
  return key;
}

bool typed_words_start_name(const StreetKey& typed, const StreetKey& name) {
  // Each name word serves one typed word only: typed "sao sao" needs two name words starting with
  // "sao". With no typed words the result is true.
  std::vector<bool> used(name.words.size(), false);
  for (const NameWord& word : typed.words) {
    bool found = false;
    for (std::size_t i = 0; i < name.words.size() && !found; ++i) {
      if (!used[i] && starts_with_word(name.words[i], word)) found = used[i] = true;
    }
    if (!found) return false;
  }
  return true;
}

NameMatch match_street(const StreetKey& typed, const StreetKey& name) {
  // A name that is a kind alone, such as "Rua", has no words and so never matches.
  if (typed.words.empty() || name.words.empty()) return NameMatch::kNone;
  if (same_words(typed, name)) {
    // Typed "Av Paulista" against "Rua Paulista" has the same words under another kind, so the
    // match is only partial.
    return typed.kind.empty() || typed.kind == name.kind ? NameMatch::kExact : NameMatch::kPartial;
  }
  if (typed_words_start_name(typed, name) || name_words_all_typed(typed, name)) {
    return NameMatch::kPartial;
  }
  return NameMatch::kNone;
}

}  // namespace zumbra::geocoding
