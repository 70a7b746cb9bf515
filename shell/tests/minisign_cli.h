#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zumbra::testing {

// Keys and signatures made by Debian's minisign program in a private
// temporary folder, removed with the object.
class MinisignCli {
 public:
  MinisignCli();
  ~MinisignCli();
  MinisignCli(const MinisignCli&) = delete;
  MinisignCli& operator=(const MinisignCli&) = delete;

  // Makes a password-less key pair named `name`; returns the updater setting
  // (base64 of the public key file).
  std::string make_key(const std::string& name);

  // Signs `data` with key `name`; returns the manifest's signature text
  // (base64 of the signature file). `legacy` makes the plain "Ed" form.
  std::string sign(const std::string& name, const std::string& data,
                   const std::string& trusted_comment, bool legacy);

  const std::filesystem::path& folder() const { return folder_; }

 private:
  void run(const std::vector<std::string>& argv);

  std::filesystem::path folder_;
  int file_counter_ = 0;
};

std::string read_file(const std::filesystem::path& path);
std::string base64(const std::string& bytes);

}  // namespace zumbra::testing
