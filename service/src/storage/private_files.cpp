/*
 * Keeps the database files owner-only: the file is created exclusively with mode 0600, SQLite's
 * side files are narrowed when present, and readable paths get a logged warning that does not stop
 * startup.
 */
#include "storage/private_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "common/log.h"
#include "storage/database.h"

namespace zumbra::storage {

namespace fs = std::filesystem;

bool readable_by_others(fs::perms perms) {
  // Read or enter rights for group or others count, but write bits alone do not, so 0620 passes
  // while 0640 does not.
  constexpr fs::perms kOthers = fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec;
  return (perms & kOthers) != fs::perms::none;
}

bool create_private_file(const fs::path& file) {
  // O_EXCL makes the open fail when the file exists, so an existing database is left untouched and
  // reported as false.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (errno == EEXIST) return false;
    throw StorageError("não foi possível criar o banco " + file.string());
  }
  ::close(fd);
  // The process umask only ever removes rights, but it is not ours to trust.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  return true;
}

void keep_private_if_present(const fs::path& file) {
  std::error_code error;
  // The error_code overloads keep failures from throwing, so a side file that cannot be changed
  // only logs.
  if (!fs::exists(file, error)) return;
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, error);
  if (error) {
    log_event("warn", "storage_file_rights_unchanged",
              {{"path", file.string()}, {"reason", error.message()}});
  }
}

void warn_if_readable_by_others(const fs::path& data_dir, const fs::path& database_file) {
  for (const fs::path& path : {data_dir, database_file}) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // A path whose status cannot be read is skipped without a warning.
    if (error || !readable_by_others(status.permissions())) continue;
    log_event("warn", "storage_readable_by_others",
              {{"path", path.string()},
               {"hint", "restrinja as permissões: chmod 700 na pasta de dados, 600 no banco"}});
  }
}

}  // namespace zumbra::storage
