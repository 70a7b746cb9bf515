/*
 * Decides whether a courier's name holds a name and a surname. It decodes the UTF-8 into code
 * points and splits them into words on a set of Unicode spaces. Each word must then carry at least
 * two letters from a fixed list of script ranges, and a lone "e" after the first word is skipped.
 */
#include "couriers/full_name.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zumbra::couriers {
namespace {

// Decodes UTF-8; a malformed byte reads as U+FFFD, which is no letter.
std::vector<char32_t> code_points(std::string_view text) {
  std::vector<char32_t> points;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = -1;
    if (lead < 0x80) {
      extra = 0;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
    }
    // A lead byte that starts no sequence, or a sequence that would run past the end of the text,
    // yields one U+FFFD, and decoding resumes at the next byte.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
      points.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // The lead keeps only its payload bits: the mask is 0x1F for two bytes, 0x0F for three and
    // 0x07 for four.
    char32_t point = extra == 0 ? lead : lead & (0x3F >> extra);
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) valid = false;
      point = (point << 6) | (next & 0x3F);
    }
    points.push_back(valid ? point : U'\uFFFD');
    // On a bad continuation byte only the lead is consumed, so the byte after it is decoded
    // afresh.
    i += valid ? static_cast<std::size_t>(extra) + 1 : 1;
  }
  return points;
}

bool is_space(char32_t c) {
  return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\f' || c == U'\v' ||
         c == U'\u00A0' || (c >= U'\u2000' && c <= U'\u200A') || c == U'\u202F' || c == U'\u3000';
}

// Letters of the Latin alphabets and of the other scripts names are written in; combining
// accents, digits, punctuation and symbols are not.
bool is_letter(char32_t c) {
  if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) return true;
  if (c == U'\u00AA' || c == U'\u00BA') return true;
  // A decomposed accent such as U+0301 lies below 0x0370 and outside every range, so "é" typed as
  // e plus an accent counts as one letter.
  if (c >= U'\u00C0' && c <= U'\u02AF') return c != U'\u00D7' && c != U'\u00F7';
  if (c >= U'\u0370' && c <= U'\u1FFF') return true;
  if (c >= U'\u3040' && c <= U'\u9FFF') return true;
  return c >= U'\uAC00' && c <= U'\uD7AF';
}

}  // namespace

bool is_full_name(std::string_view name) {
  std::vector<std::vector<char32_t>> words;
  std::vector<char32_t> word;
  for (const char32_t c : code_points(name)) {
    if (is_space(c)) {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word.push_back(c);
    }
  }
  if (!word.empty()) words.push_back(std::move(word));

  std::size_t counted = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const auto& w = words[i];
    if (i > 0 && w.size() == 1 && (w[0] == U'e' || w[0] == U'E')) continue;
    std::size_t letters = 0;
    for (const char32_t c : w) letters += is_letter(c) ? 1 : 0;
    // One failing word rejects the whole name: "A. Souza" fails on "A.", which has one letter, and
    // "Ana 2" fails on "2".
    if (letters < 2) return false;
    ++counted;
  }
  // A single word fails here, and so does empty or all-space text, because each counts fewer than
  // two words.
  return counted >= 2;
}

}  // namespace zumbra::couriers
