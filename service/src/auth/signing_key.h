#pragma once

#include <filesystem>
#include <string>

namespace zumbra::auth {

// Reads the access-token signing key, or creates one (256 random bits,
// owner-only file) the first time the service starts with this data.
std::string load_or_create_signing_key(const std::filesystem::path& key_file);

}  // namespace zumbra::auth
