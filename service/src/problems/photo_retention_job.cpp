/*
 * Runs photo pruning on a periodic task with a one-hour period. Each pass deletes photos older
 * than retention_days, counted back from the current time.
 */
#include "problems/photo_retention_job.h"

#include <chrono>
#include <utility>

#include "common/clock.h"
#include "common/log.h"
#include "problems/photo_retention.h"

namespace zumbra::problems {

PhotoRetentionJob::PhotoRetentionJob(storage::Database& db, std::filesystem::path data_dir,
                                     int retention_days)
    : db_(db),
      data_dir_(std::move(data_dir)),
      retention_days_(retention_days),
      task_(
          "photo_retention", std::chrono::hours(1), [this] { prune(); }, true) {}

void PhotoRetentionJob::prune() const {
  constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;
  // For example, 30 retention days gives a cutoff 2,592,000,000 ms before now. The product is
  // computed in 64 bits because kDayMs is int64.
  const std::int64_t cutoff = now_epoch_ms() - retention_days_ * kDayMs;
  const int removed = prune_photos_before(db_, data_dir_, cutoff);
  // A log entry is written only when a pass removed something.
  if (removed > 0) {
    log_event("info", "photos_pruned", {{"removed", removed}, {"retentionDays", retention_days_}});
  }
}

}  // namespace zumbra::problems
