#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace zumbra::records {

// The serialised answers of the dashboard's big shift reads, per store. Every console of a store
// reloads the same lists after each write, so all but the first are served from memory. Every
// event of the store (its own writes and, with PostgreSQL, other instances') drops the store's
// answers; the short age limit covers any change that announces nothing.
class ReadCache {
 public:
  using Body = std::shared_ptr<const std::string>;

  explicit ReadCache(std::chrono::milliseconds max_age = std::chrono::seconds(2))
      : max_age_(max_age) {}

  // Read before the database is: an answer built from an older generation is never kept.
  std::uint64_t generation(const std::string& store_id) const;
  Body find(const std::string& store_id, const std::string& key) const;
  void keep(const std::string& store_id, const std::string& key, std::uint64_t generation,
            std::string body);
  void invalidate(const std::string& store_id);

 private:
  struct Entry {
    Body body;
    std::chrono::steady_clock::time_point kept_at;
  };
  struct StoreAnswers {
    std::uint64_t generation = 0;
    std::map<std::string, Entry> answers;
  };
  static constexpr std::size_t kMaxAnswersPerStore = 16;

  std::chrono::milliseconds max_age_;
  mutable std::mutex mutex_;
  // One entry per store that has read or written: its generation is never forgotten.
  std::map<std::string, StoreAnswers> stores_;
  std::uint64_t next_generation_ = 1;
};

}  // namespace zumbra::records
