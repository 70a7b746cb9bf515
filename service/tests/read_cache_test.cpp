// The shift lists served from memory: never stale after a store's event, never another store's.
#include "records/read_cache.h"

#include <gtest/gtest.h>

#include <thread>

namespace zumbra::records {
namespace {

TEST(ReadCache, KeepsAnswersPerStoreUntilTheStoreHasAnEvent) {
  ReadCache cache(std::chrono::minutes(1));
  cache.keep("a", "/order/shift/1?", cache.generation("a"), "lista de a");
  cache.keep("b", "/order/shift/1?", cache.generation("b"), "lista de b");
  ASSERT_NE(cache.find("a", "/order/shift/1?"), nullptr);
  EXPECT_EQ(*cache.find("a", "/order/shift/1?"), "lista de a");
  EXPECT_EQ(*cache.find("b", "/order/shift/1?"), "lista de b");
  EXPECT_EQ(cache.find("a", "/order/shift/1?includeHeld=true"), nullptr);
  EXPECT_EQ(cache.find("c", "/order/shift/1?"), nullptr);

  cache.invalidate("a");
  EXPECT_EQ(cache.find("a", "/order/shift/1?"), nullptr);
  EXPECT_EQ(*cache.find("b", "/order/shift/1?"), "lista de b");
}

TEST(ReadCache, AnAnswerBuiltAcrossAWriteIsNotKept) {
  ReadCache cache(std::chrono::minutes(1));
  // Read the generation, then a write lands before the answer is kept (both for a store never
  // seen before and for one that already had events).
  for (const std::string store : {"new", "seen"}) {
    if (store == "seen") cache.invalidate(store);
    const auto generation = cache.generation(store);
    cache.invalidate(store);
    cache.keep(store, "k", generation, "antes da escrita");
    EXPECT_EQ(cache.find(store, "k"), nullptr) << store;
    cache.keep(store, "k", cache.generation(store), "depois da escrita");
    EXPECT_EQ(*cache.find(store, "k"), "depois da escrita") << store;
  }
}

TEST(ReadCache, AnswersAgeOut) {
  ReadCache cache(std::chrono::milliseconds(20));
  cache.keep("a", "k", cache.generation("a"), "lista");
  ASSERT_NE(cache.find("a", "k"), nullptr);
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  EXPECT_EQ(cache.find("a", "k"), nullptr);
}

TEST(ReadCache, ManyDifferentQueriesDoNotGrowWithoutBound) {
  ReadCache cache(std::chrono::minutes(1));
  for (int i = 0; i < 1000; ++i) {
    cache.keep("a", "/order/shift/1?x=" + std::to_string(i), cache.generation("a"), "lista");
  }
  int kept = 0;
  for (int i = 0; i < 1000; ++i) {
    if (cache.find("a", "/order/shift/1?x=" + std::to_string(i))) ++kept;
  }
  EXPECT_GT(kept, 0);
  EXPECT_LE(kept, 16);
}

}  // namespace
}  // namespace zumbra::records
