// What text a request may carry: never NUL, no control characters in names, addresses and
// e-mails, line breaks only in notes; and ids of the shape this service gives out.
#include <gtest/gtest.h>

#include "common/ids.h"
#include "http/api_error.h"
#include "http/json_body.h"
#include "http/text_rules.h"
#include "records/request_fields.h"

namespace zumbra::http {
namespace {

using nlohmann::json;

// Turns an ApiError into "code: message" and also checks it carried status 400; an action that
// returns normally reads "accepted", and any other exception escapes and fails the test.
std::string code_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const ApiError& error) {
    EXPECT_EQ(error.status(), 400);
    return error.code() + ": " + error.message();
  }
  return "accepted";
}

HttpRequest with_body(std::string body) {
  HttpRequest request;
  request.body = std::move(body);
  return request;
}

// Each case states the verdict for kLine, kMultiLine and kSecret in that order: NUL is refused by
// all three, inner line breaks and tabs pass only multi-line and secret text, and other controls,
// DEL and U+0085 pass only kSecret.
TEST(TextRules, EachKindRefusesItsControlCharacters) {
  struct Case {
    std::string text;
    bool line;
    bool multi_line;
    bool secret;
  };
  // Strings holding a NUL are built with explicit lengths, since a plain literal would end at the
  // NUL.
  const std::vector<Case> cases = {
      {"Rua São José, 12", true, true, true},
      {"", true, true, true},
      {"  Ana  ", true, true, true},
      {"Ana\n", true, true, true},  // edges are trimmed by the caller
      {"\tAna", true, true, true},
      {"Ana\nMaria", false, true, true},
      {"Ana\tMaria", false, true, true},
      {"Ana\r\nMaria", false, true, true},
      {std::string("Ana\0", 4), false, false, false},
      {std::string("\0", 1), false, false, false},
      {std::string("dono@demo.zumbra.app\0x", 23), false, false, false},
      {"Ana\x01", false, false, true},
      {"Ana\x1B[31m", false, false, true},
      {"Ana\x7F", false, false, true},
      {"Ana\xC2\x85", false, false, true},     // U+0085, next line
      {"Ana\xC2\xA0Maria", true, true, true},  // U+00A0, no-break space, is printable
      {"Ana \xF0\x9F\x9B\xB5", true, true, true},
  };
  for (const Case& c : cases) {
    // The failing text is printed through JSON so invisible characters show up escaped.
    EXPECT_EQ(allowed_text(c.text, TextKind::kLine), c.line) << json(c.text).dump();
    EXPECT_EQ(allowed_text(c.text, TextKind::kMultiLine), c.multi_line) << json(c.text).dump();
    EXPECT_EQ(allowed_text(c.text, TextKind::kSecret), c.secret) << json(c.text).dump();
  }
}

TEST(TextRules, ANulAnywhereInABodyIsRefusedBeforeAnyRouteReadsIt) {
  const std::string refused =
      "INVALID_CHARACTERS: O campo \"streetName\" contém caracteres não "
      "permitidos.";
  EXPECT_EQ(code_of([] { parse_json_object(with_body(R"({"streetName": "\u0000"})")); }), refused);
  EXPECT_EQ(code_of([] { parse_json_object(with_body(R"({"streetName": "Rua\u0000 A"})")); }),
            refused);
  // Deep in lists and objects, and in keys, the top-level field is named.
  EXPECT_EQ(
      code_of([] { parse_json_object(with_body(R"({"rates": [{"motoboyId": "a\u0000"}]})")); }),
      "INVALID_CHARACTERS: O campo \"rates\" contém caracteres não permitidos.");
  EXPECT_EQ(code_of([] { parse_json_object(with_body(R"({"a": {"k\u0000": 1}})")); }),
            "INVALID_CHARACTERS: O campo \"a\" contém caracteres não permitidos.");
  // A top-level name with a NUL is no field to name.
  EXPECT_EQ(code_of([] { parse_json_object(with_body(R"({"k\u0000": 1})")); }),
            "INVALID_CHARACTERS: O corpo da requisição contém caracteres não permitidos.");
  // Nesting as deep as a body allows is walked without exhausting the stack.
  const std::string deep(200'000, '[');
  const std::string closed(200'000, ']');
  EXPECT_EQ(code_of([&] { parse_json_object(with_body("{\"a\": " + deep + closed + "}")); }),
            "accepted");
  // Only the refusal is checked here, not which message names it.
  EXPECT_NE(code_of([&] {
              parse_json_object(with_body("{\"a\": " + deep + "\"\\u0000\"" + closed + "}"));
            }),
            "accepted");
  // Other control characters pass here; the field readers judge them.
  EXPECT_EQ(code_of([] { parse_json_object(with_body(R"({"note": "a\nb\u0001"})")); }), "accepted");
}

// The default kind of required_string refuses name's U+0001 and note's line break, while
// kMultiLine lets the note through.
TEST(TextRules, FieldReadersApplyTheirFieldsKind) {
  const json body = {{"name", "Ana\u0001"},
                     {"email", " ana@x.com\n"},
                     {"note", "linha 1\nlinha 2\tfim"},
                     {"bell", "a\u0007b"},
                     {"password", "s3nh\u0001a longa"}};
  const std::string bad = "INVALID_CHARACTERS";
  EXPECT_EQ(code_of([&] { required_string(body, "name"); }).substr(0, bad.size()), bad);
  // Line breaks at the edges pass the line kind, and required_string returns them untrimmed;
  // optional_trimmed below strips them.
  EXPECT_EQ(required_string(body, "email"), " ana@x.com\n");
  EXPECT_EQ(code_of([&] { required_string(body, "note"); }).substr(0, bad.size()), bad);
  EXPECT_EQ(required_string(body, "note", TextKind::kMultiLine), "linha 1\nlinha 2\tfim");
  // kSecret keeps U+0001 inside a password unchanged.
  EXPECT_EQ(required_string(body, "password", TextKind::kSecret), "s3nh\u0001a longa");

  EXPECT_EQ(records::optional_trimmed(body, "email", 100), "ana@x.com");
  EXPECT_EQ(code_of([&] { records::optional_trimmed(body, "note", 100); }).substr(0, bad.size()),
            bad);
  EXPECT_EQ(records::optional_trimmed(body, "note", 100, TextKind::kMultiLine),
            "linha 1\nlinha 2\tfim");
  // Even kMultiLine refuses a bell: only line breaks and tabs are let through.
  EXPECT_EQ(code_of([&] {
              records::optional_trimmed(body, "bell", 100, TextKind::kMultiLine);
            }).substr(0, bad.size()),
            bad);
}

// An id is exactly 32 lowercase hex characters; uppercase, a non-hex letter, 33 characters, a
// space or an embedded NUL each fail.
TEST(RecordIds, OnlyTheShapeThisServiceGivesOutIsAnId) {
  EXPECT_TRUE(is_record_id(new_record_id()));
  EXPECT_TRUE(is_record_id("0123456789abcdef0123456789abcdef"));
  for (const std::string& id :
       {std::string(), std::string("abc"), std::string("0123456789ABCDEF0123456789ABCDEF"),
        std::string("0123456789abcdef0123456789abcdeg"),
        std::string("0123456789abcdef0123456789abcdef0"),
        std::string("0123456789abcdef0123456789abcde\0", 32),
        std::string("0123456789abcdef0123456789abcdef\0", 33),
        std::string("0123456789abcdef 123456789abcdef")}) {
    EXPECT_FALSE(is_record_id(id)) << json(id).dump();
  }
}

}  // namespace
}  // namespace zumbra::http
