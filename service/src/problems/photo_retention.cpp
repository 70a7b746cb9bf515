/*
 * Clears expired photo references from orders and delivery problems, then deletes the files they
 * named. One transaction collects each expired photo's store and file name from both tables and
 * sets those columns to NULL. Files are removed only after that transaction returns.
 */
#include "problems/photo_retention.h"

#include "problems/photo_store.h"

namespace zumbra::problems {

int prune_photos_before(storage::Database& db, const std::filesystem::path& data_dir,
                        std::int64_t cutoff_ms) {
  int removed = 0;
  // The records go first, in one transaction; a file whose record is gone is unreachable even if
  // its removal below fails.
  const auto expired = db.transaction([&] {
    // The rows are read before the updates below set the columns to NULL. The select and the
    // update use the same condition and cutoff, so the names collected are those of exactly the
    // rows cleared.
    storage::Rows rows = db.query(
        "SELECT store_id, delivery_photo_file FROM orders"
        " WHERE delivery_photo_file IS NOT NULL AND delivery_photo_at < ?",
        {cutoff_ms});
    for (auto& row : db.query("SELECT store_id, photo_file FROM delivery_problems"
                              " WHERE photo_file IS NOT NULL AND reported_at < ?",
                              {cutoff_ms})) {
      rows.push_back(std::move(row));
    }
    db.execute(
        "UPDATE orders SET delivery_photo_file = NULL WHERE delivery_photo_file IS NOT NULL"
        " AND delivery_photo_at < ?",
        {cutoff_ms});
    db.execute(
        "UPDATE delivery_problems SET photo_file = NULL WHERE photo_file IS NOT NULL AND"
        " reported_at < ?",
        {cutoff_ms});
    return rows;
  });
  for (const auto& row : expired) {
    remove_photo(data_dir, row.text(0), row.text(1));
    // This counts every collected row, whether or not a file was there. remove_photo discards
    // errors and skips names it does not accept.
    ++removed;
  }
  return removed;
}

}  // namespace zumbra::problems
