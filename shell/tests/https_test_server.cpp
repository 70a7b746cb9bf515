#include "https_test_server.h"

#include <glib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <stdexcept>
#include <vector>

namespace zumbra::testing {
namespace {

// Runs one openssl step inside folder and waits for it, discarding its output. A spawn failure or
// non-zero exit throws, with argv[1], the openssl subcommand, in the message.
void run(const std::filesystem::path& folder, std::vector<std::string> argv) {
  std::vector<gchar*> args;
  // The pointers point into argv's own strings, which is why argv is taken by value and kept alive
  // for the call.
  for (auto& arg : argv) args.push_back(arg.data());
  args.push_back(nullptr);
  gint status = 0;
  GError* error = nullptr;
  const std::string cwd = folder.string();
  if (!g_spawn_sync(
          cwd.c_str(), args.data(), nullptr,
          static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL |
                                   G_SPAWN_STDERR_TO_DEV_NULL | G_SPAWN_STDIN_FROM_DEV_NULL),
          nullptr, nullptr, nullptr, nullptr, &status, &error) ||
      !g_spawn_check_wait_status(status, nullptr)) {
    if (error != nullptr) g_error_free(error);
    throw std::runtime_error("openssl failed: " + argv[1]);
  }
}

}  // namespace

HttpsTestServer::HttpsTestServer() {
  // The XXXXXX is replaced to make a unique name, and the returned string is copied before it is
  // freed.
  gchar* made = g_dir_make_tmp("zumbra-https-XXXXXX", nullptr);
  if (made == nullptr) throw std::runtime_error("no temporary folder");
  folder_ = made;
  g_free(made);
  std::filesystem::create_directory(folder_ / "www");
  // Both keys are new P-256 EC keys, written without encryption because of -nodes.
  const std::vector<std::string> ec = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256",
                                       "-nodes"};
  std::vector<std::string> ca = {"openssl", "req", "-x509"};
  ca.insert(ca.end(), ec.begin(), ec.end());
  ca.insert(ca.end(), {"-keyout", "ca.key", "-out", "ca.pem", "-days", "1", "-subj",
                       "/CN=Zumbra test authority"});
  run(folder_, ca);
  std::vector<std::string> csr = {"openssl", "req"};
  csr.insert(csr.end(), ec.begin(), ec.end());
  csr.insert(csr.end(), {"-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=127.0.0.1"});
  run(folder_, csr);
  std::ofstream(folder_ / "san.ext") << "subjectAltName=IP:127.0.0.1\n";
  run(folder_, {"openssl", "x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
                "-CAcreateserial", "-out", "server.pem", "-days", "1", "-extfile", "san.ext"});

  std::vector<std::string> argv = {"openssl", "s_server",      "-HTTP", "-accept",      "0",
                                   "-cert",   "../server.pem", "-key",  "../server.key"};
  std::vector<gchar*> args;
  for (auto& arg : argv) args.push_back(arg.data());
  args.push_back(nullptr);
  gint out = -1;
  GPid pid = 0;
  const std::string www = (folder_ / "www").string();
  // G_SPAWN_DO_NOT_REAP_CHILD leaves the child for the destructor's waitpid to collect, and stdout
  // is kept as a pipe so the port can be read from it.
  if (!g_spawn_async_with_pipes(
          www.c_str(), args.data(), nullptr,
          static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDERR_TO_DEV_NULL |
                                   G_SPAWN_DO_NOT_REAP_CHILD),
          nullptr, nullptr, &pid, nullptr, &out, nullptr, nullptr)) {
    throw std::runtime_error("openssl s_server did not start");
  }
  pid_ = pid;
  // The server names its port on the line "ACCEPT [::]:<port>".
  std::string seen;
  // The \s after the digits makes sure the whole port number has arrived, since a read may end in
  // the middle of it.
  const std::regex accept_line(R"(ACCEPT .*:(\d+)\s)");
  std::smatch match;
  char buffer[256];
  while (!std::regex_search(seen, match, accept_line)) {
    const ssize_t got = read(out, buffer, sizeof buffer);
    // End of output or a read error before the line appears throws, with the text read so far.
    if (got <= 0) throw std::runtime_error("openssl s_server gave no port: " + seen);
    seen.append(buffer, static_cast<std::size_t>(got));
  }
  port_ = std::stoi(match[1]);
  // Kept open: the server logs each connection there and must not get SIGPIPE.
  output_ = out;
}

HttpsTestServer::~HttpsTestServer() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  if (output_ >= 0) close(output_);
  std::error_code ignored;
  // The error_code overload keeps remove_all from throwing inside the destructor.
  std::filesystem::remove_all(folder_, ignored);
}

void HttpsTestServer::answer(const std::string& path, const std::string& head,
                             const std::string& body) {
  std::ofstream file(folder_ / "www" / path, std::ios::binary);
  // Each "\n" in head becomes "\r\n", and a blank line is added after it, so callers write the
  // status line and headers with plain newlines. The file is the full response the server sends.
  std::string raw = std::regex_replace(head, std::regex("\n"), "\r\n");
  file << raw << "\r\n\r\n" << body;
}

std::string HttpsTestServer::url(const std::string& path) const {
  // The path is appended after "/", so callers pass it without a leading slash.
  return "https://127.0.0.1:" + std::to_string(port_) + "/" + path;
}

}  // namespace zumbra::testing
