// Photos on disk: type checked by their bytes, served only while kept, pruned by age.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "common/clock.h"
#include "http/api_error.h"
#include "problems/photo_retention.h"
#include "problems/photo_retention_job.h"
#include "problems/photo_store.h"
#include "storage/migrations.h"
#include "storage/open_database.h"
#include "support/photo_fixtures.h"
#include "support/temp_dir.h"

namespace zumbra {
namespace {

// Each fixture is saved under the store folder "store" and read back. The stored name must end in
// the extension of the type the bytes were recognised as. The response must return the same bytes
// with that Content-Type and a Cache-Control that forbids keeping a copy.
TEST(PhotoStore, SavesOnlyRealImagesAndServesThemAsTheTypeTheyWereCheckedAs) {
  testing::TempDir dir;
  for (const auto& [fixture, ext, type] :
       std::vector<std::tuple<std::string, std::string, std::string>>{
           {"photo.jpg", ".jpg", "image/jpeg"},
           {"photo.png", ".png", "image/png"},
           {"photo.webp", ".webp", "image/webp"}}) {
    const std::string bytes = testing::photo_fixture(fixture);
    const std::string name = problems::save_photo(dir.path(), "store", bytes);
    EXPECT_TRUE(name.ends_with(ext)) << name;
    const http::HttpResponse served = problems::photo_response(dir.path(), "store", name);
    EXPECT_EQ(served.body, bytes);
    EXPECT_EQ(served.headers, (std::vector<std::pair<std::string, std::string>>{
                                  {"Content-Type", type}, {"Cache-Control", "private, no-store"}}));
  }
  // The rejected inputs are an empty string, plain text, a three-byte string, the first
  // kMinPhotoBytes - 1 bytes of the JPEG fixture, and the JPEG padded kMaxPhotoBytes bytes past
  // its own length. Each must raise ApiError. Only the size is printed on failure because the
  // bytes are not readable text.
  const std::string jpeg = testing::photo_fixture("photo.jpg");
  for (const std::string& bad :
       {std::string(), std::string("plain text"), std::string("\xFF\xD8\xFF", 3),
        jpeg.substr(0, problems::kMinPhotoBytes - 1),
        jpeg + std::string(problems::kMaxPhotoBytes, 'x')}) {
    EXPECT_THROW(problems::save_photo(dir.path(), "store", bad), http::ApiError) << bad.size();
  }
}

TEST(PhotoRetention, OldPhotosAreRemovedAndAnswerGone) {
  testing::TempDir dir;
  auto db = storage::open_database("", dir.path());
  storage::apply_migrations(*db, storage::all_migrations(), 1);
  // A store 's' and an open shift 't' are inserted first so that the orders below have the ids
  // they name.
  db->execute("INSERT INTO stores (id, name, created_at) VALUES ('s', 'Loja', 1)");
  db->execute("INSERT INTO shifts (id, store_id, status, opened_at) VALUES ('t', 's', 'OPEN', 1)");
  const std::string old_file =
      problems::save_photo(dir.path(), "s", testing::photo_fixture("photo.jpg"));
  const std::string new_file =
      problems::save_photo(dir.path(), "s", testing::photo_fixture("photo.jpg"));
  // The "old" order's photo is dated 1,000 and the "new" one's 5,000, so the cutoff of 2,000 used
  // below falls between them.
  for (const auto& [id, file, at] : std::vector<std::tuple<std::string, std::string, std::int64_t>>{
           {"old", old_file, 1'000}, {"new", new_file, 5'000}}) {
    db->execute(
        "INSERT INTO orders (id, store_id, shift_id, source, status, created_at,"
        " delivery_photo_file, delivery_photo_at) VALUES (?, 's', 't', 'MANUAL', 'DELIVERED', 1,"
        " ?, ?)",
        {id, file, at});
  }
  // Before pruning, the old photo is still served with its original bytes, so the later 404 can
  // only come from the prune.
  EXPECT_EQ(problems::photo_response(dir.path(), "s", old_file).body,
            testing::photo_fixture("photo.jpg"));

  // With a cutoff of 2,000, only "old" (1,000 < 2,000) qualifies. The expected return is 1, which
  // counts the photos removed.
  EXPECT_EQ(problems::prune_photos_before(*db, dir.path(), 2'000), 1);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "photos" / "s" / old_file));
  // Pruning both deletes the file under photos/<store>/ and sets the order's column to NULL, while
  // the newer order keeps its name.
  EXPECT_TRUE(db->query_one("SELECT delivery_photo_file FROM orders WHERE id = 'old'")->is_null(0));
  EXPECT_EQ(db->query_one("SELECT delivery_photo_file FROM orders WHERE id = 'new'")->text(0),
            new_file);
  // A pruned photo must answer 404 with a Portuguese message saying this delivery's photo was
  // already deleted. ADD_FAILURE catches the case where no exception is thrown at all.
  try {
    problems::photo_response(dir.path(), "s", old_file);
    ADD_FAILURE() << "a removed photo was served";
  } catch (const http::ApiError& error) {
    EXPECT_EQ(error.status(), 404);
    EXPECT_EQ(error.message(), "A foto desta entrega já foi apagada.");
  }
  // A stored name is never a path: nothing outside the store's folder is reachable.
  EXPECT_THROW(problems::photo_response(dir.path(), "s", std::string("../../jwt.key")),
               http::ApiError);
}

// The job is built with a seven-day period and never called directly. The test polls to see that
// it prunes by itself soon after it is constructed.
TEST(PhotoRetention, TheJobPrunesOnceAtStartWithTheRetentionPeriod) {
  testing::TempDir dir;
  auto db = storage::open_database("", dir.path());
  storage::apply_migrations(*db, storage::all_migrations(), 1);
  db->execute("INSERT INTO stores (id, name, created_at) VALUES ('s', 'Loja', 1)");
  db->execute("INSERT INTO shifts (id, store_id, status, opened_at) VALUES ('t', 's', 'OPEN', 1)");
  // 24 * 60 * 60 * 1000 = 86,400,000 ms per day, so the "old" order is dated now - 864,000,000 and
  // "recent" is dated now - 259,200,000.
  constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;
  const std::int64_t now = now_epoch_ms();
  // Ten days old goes with a seven-day period; three days old stays.
  for (const auto& [id, age_days] :
       std::vector<std::pair<std::string, std::int64_t>>{{"old", 10}, {"recent", 3}}) {
    db->execute(
        "INSERT INTO orders (id, store_id, shift_id, source, status, created_at,"
        " delivery_photo_file, delivery_photo_at) VALUES (?, 's', 't', 'MANUAL', 'DELIVERED', 1,"
        " ?, ?)",
        {id, problems::save_photo(dir.path(), "s", testing::photo_fixture("photo.jpg")),
         now - age_days * kDayMs});
  }
  // Runs a fresh query on each call, so the polling loop sees whatever the job has written since
  // the last check.
  const auto photo_of = [&](const std::string& id) {
    return db->query_one("SELECT delivery_photo_file FROM orders WHERE id = ?", {id});
  };
  {
    // The job exists only inside this block and is destroyed on leaving it, before the final
    // checks run.
    problems::PhotoRetentionJob job(*db, dir.path(), 7);
    // Polls every 10 ms for at most 500 rounds (about five seconds), and stops as soon as the old
    // order's photo column is NULL.
    for (int i = 0; i < 500 && !photo_of("old")->is_null(0); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  // Ten days is past the seven-day period and three days is not, so only "old" must be cleared.
  EXPECT_TRUE(photo_of("old")->is_null(0));
  EXPECT_FALSE(photo_of("recent")->is_null(0));
}

}  // namespace
}  // namespace zumbra
