// The per-connection cache of prepared statements: found by their SQL text, the one used longest
// ago handed back once the cache is full, and emptied whole when the schema changes.
#include "storage/statement_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zumbra::storage {
namespace {

// Stands in for a prepared statement: the number the engine gave it.
using Cache = StatementCache<int>;

TEST(StatementCacheTest, FindsWhatWasKeptByItsText) {
  Cache cache(4);
  EXPECT_EQ(cache.find("SELECT 1"), nullptr);
  EXPECT_FALSE(cache.keep("SELECT 1", 10));
  EXPECT_FALSE(cache.keep("SELECT 2", 20));
  ASSERT_NE(cache.find("SELECT 1"), nullptr);
  EXPECT_EQ(*cache.find("SELECT 1"), 10);
  EXPECT_EQ(*cache.find("SELECT 2"), 20);
  // The text is the key, whitespace and all.
  EXPECT_EQ(cache.find("SELECT  1"), nullptr);
}

// Past its capacity the cache gives back the statement used longest ago (so the caller frees
// it), never one just used.
TEST(StatementCacheTest, HandsBackTheStatementUsedLongestAgo) {
  struct Case {
    const char* name;
    std::vector<std::string> used_after_keeping;  // found again, in this order
    int pushed_out;
  };
  const std::vector<Case> cases = {
      {"nothing used again: the first kept", {}, 1},
      {"the first used again: the second", {"a"}, 2},
      {"both used again, the first last: the second", {"b", "a"}, 2},
      {"both used again, the second last: the first", {"a", "b"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Cache cache(2);
    cache.keep("a", 1);
    cache.keep("b", 2);
    for (const std::string& sql : c.used_after_keeping) ASSERT_NE(cache.find(sql), nullptr);
    const auto pushed_out = cache.keep("c", 3);
    ASSERT_TRUE(pushed_out);
    EXPECT_EQ(*pushed_out, c.pushed_out);
    EXPECT_EQ(cache.size(), 2U);
    EXPECT_EQ(*cache.find("c"), 3);
    EXPECT_EQ(cache.find(c.pushed_out == 1 ? "a" : "b"), nullptr);
  }
}

TEST(StatementCacheTest, TakesOneStatementOrAllOfThemOut) {
  Cache cache(4);
  cache.keep("a", 1);
  cache.keep("b", 2);
  cache.keep("c", 3);

  EXPECT_FALSE(cache.take("missing"));
  EXPECT_EQ(cache.take("b"), 2);
  EXPECT_EQ(cache.find("b"), nullptr);
  EXPECT_EQ(cache.size(), 2U);
  // A statement taken out can be prepared and kept again under the same text.
  EXPECT_FALSE(cache.keep("b", 22));
  EXPECT_EQ(*cache.find("b"), 22);

  std::vector<int> all = cache.take_all();
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (std::vector<int>{1, 3, 22}));
  EXPECT_EQ(cache.size(), 0U);
  EXPECT_EQ(cache.find("a"), nullptr);
}

}  // namespace
}  // namespace zumbra::storage
