#pragma once

#include <filesystem>

namespace zumbra::storage {

// Whether anyone but the owner may read or enter it.
bool readable_by_others(std::filesystem::perms perms);

// Creates an empty file only its owner can read and write; false when it already existed.
// The database file holds password and token hashes, and SQLite gives its -wal and -shm files
// the database file's own rights.
bool create_private_file(const std::filesystem::path& file);

// Narrows files created alongside a private one (SQLite's -wal and -shm) to the owner.
void keep_private_if_present(const std::filesystem::path& file);

// One warning line per path that other local users can read; the service still starts, since
// the rights may be on purpose (a backup user's group).
void warn_if_readable_by_others(const std::filesystem::path& data_dir,
                                const std::filesystem::path& database_file);

}  // namespace zumbra::storage
