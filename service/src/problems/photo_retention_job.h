#pragma once

#include <filesystem>

#include "common/periodic_task.h"
#include "storage/database.h"

namespace zumbra::problems {

// Keeps delivery and problem photos for the store's retention period: one pass when the service
// starts (a console that runs only in the evenings would otherwise never reach the first hour),
// then one an hour.
class PhotoRetentionJob {
 public:
  PhotoRetentionJob(storage::Database& db, std::filesystem::path data_dir, int retention_days);

 private:
  void prune() const;

  storage::Database& db_;
  std::filesystem::path data_dir_;
  int retention_days_;
  PeriodicTask task_;  // last: its thread uses everything above
};

}  // namespace zumbra::problems
