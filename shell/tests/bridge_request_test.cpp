/*
 * Checks how parse_request reads raw message text. id is reported on its own whenever the text
 * holds an acceptable id, even when the rest is malformed. request is set only when the id, the
 * command and the arguments are all acceptable.
 */
#include <gtest/gtest.h>

#include "bridge/bridge_request.h"

namespace zumbra::bridge {
namespace {

struct ParseCase {
  const char* text;
  bool has_id;
  bool well_formed;
};

TEST(BridgeRequest, ReadsIdCommandAndArguments) {
  // The id must be a non-negative integer no larger than 9007199254740991, which is 2^53 − 1, the
  // largest integer a JavaScript number holds exactly. So 2^53, -1, 1.5 and "1" give no id. args
  // may be null, absent or an object, but not an array. The command must be a string.
  const ParseCase cases[] = {
      {R"({"id":1,"command":"appVersion","args":null})", true, true},
      {R"({"id":2,"command":"appVersion"})", true, true},
      {R"({"id":3,"command":"openUrl","args":{"url":"https://x.y"}})", true, true},
      {R"({"id":4,"command":"openUrl","args":["https://x.y"]})", true, false},
      {R"({"id":5,"command":7})", true, false},
      {R"({"id":6})", true, false},
      {R"({"id":9007199254740991,"command":"appVersion"})", true, true},
      {R"({"id":9007199254740992,"command":"appVersion"})", false, false},
      {R"({"id":-1,"command":"appVersion"})", false, false},
      {R"({"id":1.5,"command":"appVersion"})", false, false},
      {R"({"id":"1","command":"appVersion"})", false, false},
      {R"({"command":"appVersion"})", false, false},
      {R"([1,"appVersion"])", false, false},
      {R"("texto")", false, false},
      {"{not json", false, false},
      {"", false, false},
  };
  for (const auto& c : cases) {
    ParsedRequest parsed = parse_request(c.text);
    EXPECT_EQ(parsed.id.has_value(), c.has_id) << c.text;
    EXPECT_EQ(parsed.request.has_value(), c.well_formed) << c.text;
  }
}

// A missing args key is stored as an empty JSON object, the same value the tests above expect when
// args is an object with no keys.
TEST(BridgeRequest, MissingArgumentsBecomeAnEmptyObject) {
  ParsedRequest parsed = parse_request(R"({"id":2,"command":"appVersion"})");
  ASSERT_TRUE(parsed.request);
  EXPECT_EQ(parsed.request->id, 2u);
  EXPECT_EQ(parsed.request->command, "appVersion");
  EXPECT_EQ(parsed.request->args, nlohmann::json::object());
}

}  // namespace
}  // namespace zumbra::bridge
