/*
 * Loads the access-token signing key from a file, creating the file on first use. A missing file
 * gets a new random key written owner-only, and a newly created parent directory is restricted to
 * its owner. The file is then always read back and must hold base64url of at least 32 bytes once
 * surrounding whitespace is trimmed. A racing start that created the file first is therefore read
 * the same way.
 */
#include "auth/signing_key.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "auth/crypto.h"

namespace zumbra::auth {
namespace {

constexpr std::size_t kMinKeyBytes = 32;

std::string trim(std::string text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // Text that is all whitespace trims to empty and is then refused by the decode or the size
  // check.
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

std::string read_key(const std::filesystem::path& key_file) {
  std::ifstream in(key_file, std::ios::binary);
  if (!in)
    throw std::runtime_error("não foi possível ler a chave de assinatura " + key_file.string());
  std::stringstream content;
  content << in.rdbuf();
  auto key = base64url_decode(trim(content.str()));
  if (!key || key->size() < kMinKeyBytes) {
    throw std::runtime_error("a chave de assinatura em " + key_file.string() +
                             " é inválida (esperado base64url de pelo menos 32 bytes)");
  }
  return *key;
}

void create_key(const std::filesystem::path& key_file) {
  const std::string text = base64url_encode(random_bytes(kMinKeyBytes)) + "\n";
  // O_EXCL: two starts racing never overwrite each other's key.
  const int fd = ::open(key_file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    // Another start created the file first; its key is read back instead.
    if (errno == EEXIST) return;
    throw std::runtime_error("não foi possível criar a chave de assinatura " + key_file.string() +
                             ": " + std::strerror(errno));
  }
  const ssize_t written = ::write(fd, text.data(), text.size());
  const int close_result = ::close(fd);
  if (written != static_cast<ssize_t>(text.size()) || close_result != 0) {
    // A partly written key is removed so that the next start creates a fresh one instead of
    // failing on it.
    std::filesystem::remove(key_file);
    throw std::runtime_error("não foi possível gravar a chave de assinatura " + key_file.string());
  }
}

}  // namespace

std::string load_or_create_signing_key(const std::filesystem::path& key_file) {
  if (!std::filesystem::exists(key_file)) {
    if (key_file.has_parent_path() && std::filesystem::create_directories(key_file.parent_path())) {
      std::filesystem::permissions(key_file.parent_path(), std::filesystem::perms::owner_all);
    }
    create_key(key_file);
  }
  return read_key(key_file);
}

}  // namespace zumbra::auth
