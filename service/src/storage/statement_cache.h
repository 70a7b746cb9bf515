#pragma once

#include <cstddef>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zumbra::storage {

// The statements one connection has prepared, by their SQL text, so each is prepared once per
// connection. Bounded: past `capacity` the statement used longest ago is handed back to be freed
// (texts built with a varying number of placeholders would otherwise pile up).
template <typename Statement>
class StatementCache {
 public:
  explicit StatementCache(std::size_t capacity) : capacity_(capacity) {}

  // The statement prepared for `sql`, now the most recently used; null when there is none.
  Statement* find(std::string_view sql) {
    const auto found = index_.find(sql);
    if (found == index_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, found->second);
    return &found->second->second;
  }

  // Keeps a statement just prepared for `sql`; returns the one pushed out to make room, if any.
  std::optional<Statement> keep(std::string sql, Statement statement) {
    entries_.emplace_front(std::move(sql), std::move(statement));
    index_.emplace(entries_.front().first, entries_.begin());
    if (entries_.size() <= capacity_) return std::nullopt;
    std::optional<Statement> pushed_out(std::move(entries_.back().second));
    index_.erase(entries_.back().first);
    entries_.pop_back();
    return pushed_out;
  }

  // Takes the statement kept for `sql` out of the cache, if any.
  std::optional<Statement> take(std::string_view sql) {
    const auto found = index_.find(sql);
    if (found == index_.end()) return std::nullopt;
    const auto entry = found->second;
    std::optional<Statement> taken(std::move(entry->second));
    index_.erase(found);
    entries_.erase(entry);
    return taken;
  }

  // Empties the cache, handing every statement back.
  std::vector<Statement> take_all() {
    std::vector<Statement> all;
    all.reserve(entries_.size());
    for (auto& entry : entries_) all.push_back(std::move(entry.second));
    index_.clear();
    entries_.clear();
    return all;
  }

  std::size_t size() const { return entries_.size(); }

 private:
  using Entries = std::list<std::pair<std::string, Statement>>;
  std::size_t capacity_;
  Entries entries_;  // most recently used first
  // Keys view the texts held by the entries, which never move.
  std::unordered_map<std::string_view, typename Entries::iterator> index_;
};

}  // namespace zumbra::storage
