/*
 * Checks the request-body helpers. parse_json_object takes the raw body of an HttpRequest and
 * accepts only one well-formed UTF-8 JSON object; required_string and optional_string read text
 * fields from what it returns. Every refusal is an ApiError with status 400, a non-empty message
 * and a code telling a missing field from a wrong one.
 */
#include "http/json_body.h"

#include <gtest/gtest.h>

#include "http/api_error.h"

namespace zumbra::http {
namespace {

HttpRequest with_body(std::string body) {
  HttpRequest request;
  request.body = std::move(body);
  return request;
}

// Runs the action and returns the ApiError code it throws, or accepted when it returns normally;
// other exceptions escape and fail the test.
std::string code_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const ApiError& error) {
    EXPECT_EQ(error.status(), 400);
    EXPECT_FALSE(error.message().empty());
    return error.code();
  }
  return "accepted";
}

TEST(JsonBody, RefusesAnythingButAJsonObject) {
  // Trailing commas, single quotes, a lone 0xFF byte, two objects in a row and any top-level value
  // other than an object are all INVALID_JSON. Whitespace around one object is accepted.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "INVALID_JSON"},
      {"{", "INVALID_JSON"},
      {"{\"email\": \"a\",}", "INVALID_JSON"},
      {"{'email': 'a'}", "INVALID_JSON"},
      {"[]", "INVALID_JSON"},
      {"\"text\"", "INVALID_JSON"},
      {"null", "INVALID_JSON"},
      {"{\"a\": \"\xff\"}", "INVALID_JSON"},  // not UTF-8
      {"{} {}", "INVALID_JSON"},
      {"{}", "accepted"},
      {" {\"email\": \"a\"} ", "accepted"},
  };
  for (const auto& [body, expected] : cases) {
    EXPECT_EQ(code_of([&] { parse_json_object(with_body(body)); }), expected) << body;
  }
}

TEST(JsonBody, FieldsMustBePresentAndOfTheRightType) {
  const auto body = parse_json_object(with_body(
      R"({"email": "a@b.c", "number": 5, "list": [], "object": {}, "flag": true, "nothing": null})"));
  EXPECT_EQ(required_string(body, "email"), "a@b.c");
  EXPECT_EQ(optional_string(body, "absent"), std::nullopt);
  EXPECT_EQ(optional_string(body, "nothing"), std::nullopt);

  // An absent key and an explicit null are both MISSING_FIELD; any present non-string value is
  // INVALID_FIELD.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"absent", "MISSING_FIELD"}, {"nothing", "MISSING_FIELD"}, {"number", "INVALID_FIELD"},
      {"list", "INVALID_FIELD"},   {"object", "INVALID_FIELD"},  {"flag", "INVALID_FIELD"},
  };
  for (const auto& [field, expected] : cases) {
    EXPECT_EQ(code_of([&] { required_string(body, field); }), expected) << field;
  }
  // optional_string lets absent and null through as nullopt but still refuses a wrong type.
  EXPECT_EQ(code_of([&] { optional_string(body, "number"); }), "INVALID_FIELD");
}

TEST(JsonBody, ErrorMessagesNameTheFieldInPortuguese) {
  const auto body = parse_json_object(with_body(R"({"password": 1})"));
  try {
    required_string(body, "password");
    FAIL();
  } catch (const ApiError& error) {
    EXPECT_EQ(error.message(), "O campo \"password\" deve ser um texto.");
  }
}

}  // namespace
}  // namespace zumbra::http
