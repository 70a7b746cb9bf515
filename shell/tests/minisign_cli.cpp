/*
 * Wraps the minisign command-line program for tests, keeping every key and signature as a file in
 * a temporary folder that the constructor makes and the destructor removes with all its contents.
 * Both make_key and sign go through run, which spawns the program synchronously and throws with
 * its error output if it cannot start or exits with failure. Each then reads back the file the
 * program wrote and returns it base64-encoded. sign needs a key made earlier by make_key under the
 * same name, since it points minisign at that name's .key file.
 */
#include "minisign_cli.h"

#include <glib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zumbra::testing {

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string base64(const std::string& bytes) {
  gchar* encoded = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
  std::string text(encoded);
  g_free(encoded);
  return text;
}

MinisignCli::MinisignCli() {
  gchar* made = g_dir_make_tmp("zumbra-minisign-XXXXXX", nullptr);
  if (made == nullptr) throw std::runtime_error("no temporary folder");
  folder_ = made;
  g_free(made);
}

MinisignCli::~MinisignCli() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void MinisignCli::run(const std::vector<std::string>& argv) {
  std::vector<gchar*> args;
  // The pointers borrow from the strings in argv, which outlive the synchronous spawn; the closing
  // null is the terminator g_spawn_sync requires.
  for (const auto& arg : argv) args.push_back(const_cast<gchar*>(arg.c_str()));
  args.push_back(nullptr);
  gchar* out = nullptr;
  gchar* err = nullptr;
  gint status = 0;
  GError* error = nullptr;
  const gboolean spawned =
      g_spawn_sync(nullptr, args.data(), nullptr,
                   static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDIN_FROM_DEV_NULL),
                   nullptr, nullptr, &out, &err, &status, &error);
  // When the spawn itself failed, error holds the reason; otherwise the child's standard error is
  // kept, so the exception can explain a non-zero exit.
  const std::string message = spawned ? std::string(err ? err : "") : error->message;
  g_free(out);
  g_free(err);
  if (error != nullptr) g_error_free(error);
  // A program that started but exited with failure throws too, so a bad key name or unreadable
  // file is never returned as an empty signature.
  if (!spawned || !g_spawn_check_wait_status(status, nullptr)) {
    throw std::runtime_error("minisign failed: " + message);
  }
}

std::string MinisignCli::make_key(const std::string& name) {
  const auto pub = folder_ / (name + ".pub");
  const auto sec = folder_ / (name + ".key");
  // -W makes the secret key without a password, so nothing is asked on the input that run ties to
  // /dev/null; -f overwrites an existing pair of the same name.
  run({"minisign", "-G", "-W", "-f", "-p", pub.string(), "-s", sec.string()});
  return base64(read_file(pub));
}

std::string MinisignCli::sign(const std::string& name, const std::string& data,
                              const std::string& trusted_comment, bool legacy) {
  // The counter gives file1, file2 and so on, so each call signs its own file and earlier
  // signature files stay intact.
  const auto file = folder_ / ("file" + std::to_string(++file_counter_));
  {
    std::ofstream out(file, std::ios::binary);
    out << data;
  }
  const auto signature = folder_ / (file.filename().string() + ".minisig");
  std::vector<std::string> argv = {
      "minisign", "-S",           "-s", (folder_ / (name + ".key")).string(),
      "-m",       file.string(),  "-x", signature.string(),
      "-t",       trusted_comment};
  if (legacy) argv.emplace_back("-l");
  run(argv);
  return base64(read_file(signature));
}

}  // namespace zumbra::testing
