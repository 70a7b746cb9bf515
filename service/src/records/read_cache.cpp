/*
 * Caches serialised answers per store behind one mutex. A caller reads generation() before
 * querying the database and passes that value to keep(). invalidate() moves the store to a new
 * generation and drops its answers, so an answer built while a write landed is thrown away. find()
 * serves an answer only while it is younger than max_age_.
 */
#include "records/read_cache.h"

namespace zumbra::records {

std::uint64_t ReadCache::generation(const std::string& store_id) const {
  std::lock_guard lock(mutex_);
  const auto found = stores_.find(store_id);
  // A store never seen reads as generation 0, the same value keep() compares against when the
  // store is absent, so first answers can still be kept.
  return found == stores_.end() ? 0 : found->second.generation;
}

ReadCache::Body ReadCache::find(const std::string& store_id, const std::string& key) const {
  std::lock_guard lock(mutex_);
  const auto store = stores_.find(store_id);
  if (store == stores_.end()) return nullptr;
  const auto answer = store->second.answers.find(key);
  if (answer == store->second.answers.end()) return nullptr;
  // Expired entries are not removed here; they stay until they are replaced, cleared or
  // invalidated.
  if (std::chrono::steady_clock::now() - answer->second.kept_at > max_age_) return nullptr;
  return answer->second.body;
}

void ReadCache::keep(const std::string& store_id, const std::string& key, std::uint64_t generation,
                     std::string body) {
  std::lock_guard lock(mutex_);
  auto store = stores_.find(store_id);
  const std::uint64_t current = store == stores_.end() ? 0 : store->second.generation;
  // A write landed while this answer was being built: it may already be out of date.
  if (generation != current) return;
  if (store == stores_.end()) store = stores_.emplace(store_id, StoreAnswers{}).first;
  auto& answers = store->second.answers;
  // When 16 answers are held, a new key empties all of the store's answers instead of evicting
  // one. Replacing an existing key never clears.
  if (answers.size() >= kMaxAnswersPerStore && !answers.contains(key)) answers.clear();
  answers[key] =
      Entry{std::make_shared<const std::string>(std::move(body)), std::chrono::steady_clock::now()};
}

void ReadCache::invalidate(const std::string& store_id) {
  std::lock_guard lock(mutex_);
  StoreAnswers& store = stores_[store_id];
  // next_generation_ starts at 1 and only grows, so after an invalidate the store's generation
  // differs from 0 and from every value handed out before.
  store.generation = next_generation_++;
  store.answers.clear();
}

}  // namespace zumbra::records
