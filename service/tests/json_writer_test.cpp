// The streaming writer writes exactly what the answers held when they were built as trees and
// dumped by nlohmann (replace handler, non-ASCII raw), and what it writes parses back.
#include "records/json_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>

namespace zumbra::records {
namespace {

using nlohmann::json;

// The reference output: compact (-1 indent), non-ASCII kept as raw bytes (ensure_ascii false), and
// invalid UTF-8 replaced with U+FFFD instead of throwing.
std::string tree_dump(const json& value) {
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Each helper appends to an empty string, so the result is exactly what one append call writes.
std::string written_string(std::string_view text) {
  std::string out;
  append_json_string(out, text);
  return out;
}

std::string written_number(double value) {
  std::string out;
  append_json_number(out, value);
  return out;
}

// One text to write. expected is compared after parsing, not with the written bytes, which must
// still equal the tree dump.
struct TextCase {
  const char* label;
  std::string text;
  std::string expected;  // the JSON text once parsed back; empty when the text is valid UTF-8
};

TEST(JsonWriterText, AwkwardTextsAreEscapedAsBeforeAndReadBack) {
  using namespace std::string_literals;
  // Invalid sequences map to U+FFFD as the replace handler does. A lead byte cut short by ASCII, a
  // quote or another lead gives one U+FFFD for the bytes taken so far. Overlong forms, surrogates
  // and code points past U+10FFFF give one per byte, so the four bytes F4 90 80 80 give four.
  const std::vector<TextCase> cases = {
      {"empty", "", ""},
      {"plain", "Rua XV de Novembro, 1200", ""},
      {"accents", "Praça São João — Taubaté", ""},
      {"quotes and backslash", "Bar \"do Zé\" \\ fundos", ""},
      {"NUL in the middle", "a\0b"s, ""},
      {"every control character", std::string("\x01\x02\x07\x08\t\n\x0b\x0c\r\x1b\x1f\x7f"), ""},
      {"line and paragraph separators", "linha\u2028parágrafo\u2029fim", ""},
      {"emoji (four bytes)", "Pizza 🍕 e 👩‍👩‍👧", ""},
      {"highest code point", "\xF4\x8F\xBF\xBF", ""},
      {"lone high surrogate from bad data", "a\xED\xA0\x80z", "a\uFFFD\uFFFD\uFFFDz"},
      {"lone low surrogate from bad data", "\xED\xBF\xBF", "\uFFFD\uFFFD\uFFFD"},
      {"Latin-1 byte", "Jos\xE9 da Silva", "Jos\uFFFD da Silva"},
      {"overlong slash", "\xC0\xAF", "\uFFFD\uFFFD"},
      {"overlong three bytes", "\xE0\x80\xAF", "\uFFFD\uFFFD\uFFFD"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"lead byte cut by ASCII", "\xE2\x82x", "\uFFFDx"},
      {"lead byte cut by a quote", "\xE2\"", "\uFFFD\""},
      {"lead byte cut by another lead", "\xE2\xE2\x82\xAC", "\uFFFD€"},
      {"stray continuation bytes", "\x80\xBF", "\uFFFD\uFFFD"},
      {"truncated at the end", "fim\xF0\x9F\x8D", "fim\uFFFD"},
      {"invalid bytes", "\xFE\xFF", "\uFFFD\uFFFD"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string written = written_string(c.text);
    // The written text must match the tree dump byte for byte and parse back to the input, or to
    // its replaced form when the input was not valid UTF-8.
    EXPECT_EQ(written, tree_dump(json(c.text)));
    const json parsed = json::parse(written);
    EXPECT_EQ(parsed.get<std::string>(), c.expected.empty() ? c.text : c.expected);
  }
}

// Short strings over the bytes that matter (ASCII, escapes, every kind of lead and continuation
// byte) cover the decoder's paths far beyond the table above.
TEST(JsonWriterText, RandomBytesAreWrittenAsTheTreeDumpWroteThem) {
  // The alphabet keeps the bytes on each side of every boundary a UTF-8 decoder checks. These are
  // 0x7F and 0x80, the never-valid leads C0 and C1 next to the first real two-byte lead C2, and E0
  // and ED, whose second byte has a narrower range. It also holds F4 as the last valid lead and F5
  // and FF past it.
  const std::vector<unsigned char> alphabet = {
      'a',  '"',  '\\', 0x00, 0x1F, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1,
      0xC2, 0xDF, 0xE0, 0xE1, 0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF3, 0xF4, 0xF5, 0xFF};
  // A fixed seed makes every run write the same 200,000 strings, so a failing round number can be
  // replayed.
  std::mt19937 random(17);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  // Lengths of 0 to 9 bytes can hold a sequence of up to four bytes with neighbours on both sides.
  std::uniform_int_distribution<int> length(0, 9);
  for (int round = 0; round < 200'000; ++round) {
    std::string text;
    for (int n = length(random); n > 0; --n) text += static_cast<char>(alphabet[pick(random)]);
    const std::string written = written_string(text);
    // ASSERT stops at the first bad round instead of reporting thousands.
    ASSERT_EQ(written, tree_dump(json(text))) << "round " << round;
    ASSERT_TRUE(json::accept(written)) << "round " << round;
  }
}

// Long plain text is scanned a word at a time: a byte that needs care is found at every place in
// the word, next to the bytes just inside and outside each class that needs it.
TEST(JsonWriterText, EveryAwkwardByteIsFoundWhereverItSitsInLongText) {
  // Besides bytes that need escaping or decoding, the list holds the plain ASCII bytes next to
  // them. Space and ! sit below the quote (0x22) and # above it; [ and ] sit on each side of the
  // backslash (0x5C), and ~ just below DEL (0x7F).
  const std::vector<std::string> awkward = {
      std::string(1, '\0'), "\x1F", "\"", "\\", "\x7F", "\x80", "\xC3\xA9", "\xE2\x80\xA8",
      "\xF0\x9F\x8D\x95",   "\xFF", " ",  "!",  "#",    "[",    "]",        "~"};
  const std::string plain = "Rua das Flores, 123 - apto 45 (fundos)";
  for (const std::string& odd : awkward) {
    // at runs up to plain.size(), so the odd text is also tried at the very end, after the last
    // word.
    for (std::size_t at = 0; at <= plain.size(); ++at) {
      const std::string text = plain.substr(0, at) + odd + plain.substr(at);
      SCOPED_TRACE(::testing::Message()
                   << "byte " << static_cast<int>(static_cast<unsigned char>(odd[0])) << " at "
                   << at);
      ASSERT_EQ(written_string(text), tree_dump(json(text)));
    }
  }
  // Text with nothing that needs care is written between quotes unchanged.
  EXPECT_EQ(written_string(plain), "\"" + plain + "\"");
}

TEST(JsonWriterNumbers, NumbersAreWrittenAsBeforeAndReadBackExactly) {
  // The cases include values near the switch between fixed and exponent forms (1e16, 1e21), the
  // extremes of double, and amounts in reais from cents. 9'007'199'254'740'993 is just above 2^53,
  // so its cast to double already rounds before the division.
  const std::vector<double> cases = {
      0.0, -0.0, 1.0, -1.0, 0.1, 1e-7, -1e-7, 0.0001, 123456789012345.0, 1234567890123456.0, 1e16,
      1e21, 1e300, 5e-324, std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
      30.5, -23.012345678901234, -45.55,
      // Large amounts of cents as reais.
      static_cast<double>(999'999'999'999LL) / 100.0,
      static_cast<double>(-123'456'789'012LL) / 100.0,
      static_cast<double>(9'007'199'254'740'993LL) / 100.0};
  for (const double value : cases) {
    SCOPED_TRACE(value);
    const std::string written = written_number(value);
    EXPECT_EQ(written, tree_dump(json(value)));
    const double back = json::parse(written).get<double>();
    EXPECT_EQ(back, value);
    // signbit is checked because -0.0 and 0.0 compare equal, so EXPECT_EQ alone would not see a
    // lost sign.
    EXPECT_EQ(std::signbit(back), std::signbit(value));
  }
  // The dump's own forms: -0.0 keeps its sign and a .0, small numbers use a two-digit exponent,
  // and NaN and both infinities become null since JSON has no such numbers.
  EXPECT_EQ(written_number(-0.0), "-0.0");
  EXPECT_EQ(written_number(1e-7), "1e-07");
  EXPECT_EQ(written_number(std::nan("")), "null");
  EXPECT_EQ(written_number(std::numeric_limits<double>::infinity()), "null");
  EXPECT_EQ(written_number(-std::numeric_limits<double>::infinity()), "null");
}

TEST(JsonWriterNumbers, RandomDoublesAndCentsAreWrittenAsBefore) {
  std::mt19937_64 random(17);
  std::uniform_int_distribution<std::int64_t> cents(-1'000'000'000'000, 1'000'000'000'000);
  for (int round = 0; round < 100'000; ++round) {
    // Any bit pattern: every exponent, subnormals, NaNs.
    const std::uint64_t bits = random();
    // Copying 64 random bits into a double reaches every exponent, subnormals and NaNs with any
    // payload, which a distribution over values would not.
    double any = 0;
    std::memcpy(&any, &bits, sizeof any);
    ASSERT_EQ(written_number(any), tree_dump(json(any))) << bits;
    // Whole cents divided by 100 are tried as well, the form money takes in the answers, up to ten
    // billion reais either way.
    const double reais = static_cast<double>(cents(random)) / 100.0;
    ASSERT_EQ(written_number(reais), tree_dump(json(reais))) << reais;
  }
}

TEST(JsonWriterNumbers, IntegersAreWrittenAsBefore) {
  // Both int64 extremes, including the minimum, whose magnitude does not fit in int64.
  for (const std::int64_t value :
       {std::int64_t{0}, std::int64_t{-1}, std::int64_t{42},
        std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()}) {
    std::string out;
    append_json_integer(out, value);
    EXPECT_EQ(out, tree_dump(json(value)));
  }
}

TEST(JsonWriter, NestedDocumentsReadBackAsTheTreeTheyDescribe) {
  std::string out;
  // The writer appends to out. Each value inside an object is preceded by key, and each begin is
  // closed in reverse order, so the output is one well-formed document.
  JsonWriter writer(out);
  writer.begin_array();
  writer.begin_object();
  writer.key("a");
  writer.integer(1);
  writer.key("b");
  writer.begin_array();
  writer.end_array();
  writer.key("c");
  writer.begin_object();
  writer.end_object();
  writer.key("d");
  writer.string_or_null(std::nullopt);
  writer.key("e");
  writer.number_or_null(2.5);
  writer.key("f");
  writer.boolean(false);
  // A key that needs an escape, written like any other string.
  writer.key("g\n");
  writer.integer_or_null(std::nullopt);
  writer.end_object();
  writer.string("x");
  writer.begin_array();
  writer.null();
  writer.boolean(true);
  writer.end_array();
  writer.end_array();

  const json expected = json::array({{{"a", 1},
                                      {"b", json::array()},
                                      {"c", json::object()},
                                      {"d", nullptr},
                                      {"e", 2.5},
                                      {"f", false},
                                      {"g\n", nullptr}},
                                     "x",
                                     json::array({nullptr, true})});
  // The output must equal the compact tree dump exactly and parse to the same tree.
  EXPECT_EQ(out, tree_dump(expected));
  EXPECT_EQ(json::parse(out), expected);
}

}  // namespace
}  // namespace zumbra::records
