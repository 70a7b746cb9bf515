// The update operations as the page calls them: run on the background task
// pool, answered through the bridge, and cut short when the program closes.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <memory>
#include <mutex>

#include "app/task_pool.h"
#include "bridge/bridge.h"
#include "bridge/updater_commands.h"
#include "https_test_server.h"
#include "minisign_cli.h"
#include "updater/http_client.h"

namespace zumbra::bridge {
namespace {

using zumbra::testing::HttpsTestServer;
using zumbra::testing::MinisignCli;

// Accepts connections and never says a word: a transfer to it waits until its
// time limit or until it is cancelled.
class SilentServer {
 public:
  SilentServer() {
    socket_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(socket_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        listen(socket_, 8) != 0 ||
        getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      throw std::runtime_error("no loopback socket");
    }
    port_ = ntohs(address.sin_port);
  }
  ~SilentServer() {
    for (const int held : held_) close(held);
    close(socket_);
  }
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  // Returns once a client has connected (and keeps the connection open).
  void wait_for_client() { held_.push_back(accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC)); }

  std::string url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + "/" + path;
  }

 private:
  int socket_ = -1;
  int port_ = 0;
  std::vector<int> held_;
};

// The scripts the shell sent to one page, in order, and a way to wait for them.
class PageRecord {
 public:
  platform::ScriptReply reply() {
    return [this](std::string script) {
      std::lock_guard lock(mutex_);
      scripts_.push_back(std::move(script));
      changed_.notify_all();
    };
  }
  // Waits for the request's answer; returns every script seen by then.
  std::vector<std::string> wait_for_settle(std::uint64_t id) {
    const std::string prefix =
        "window.__ZUMBRA__&&window.__ZUMBRA__.__settle(" + std::to_string(id) + ",";
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] {
      return std::any_of(scripts_.begin(), scripts_.end(),
                         [&](const std::string& s) { return s.starts_with(prefix); });
    });
    return scripts_;
  }
  std::vector<std::string> seen() {
    std::lock_guard lock(mutex_);
    return scripts_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> scripts_;
};

class UpdaterCommands : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = std::make_unique<HttpsTestServer>();
    signer_ = std::make_unique<MinisignCli>();
    key_ = signer_->make_key("publisher");
  }
  static void TearDownTestSuite() {
    server_.reset();
    signer_.reset();
  }

  // The bridge with the update operations on a pool of `threads` and `queue`.
  void start(const std::string& endpoint, std::size_t threads, std::size_t queue) {
    tasks_ = std::make_shared<app::TaskPool>(threads, queue);
    updater_ = std::make_shared<updater::Updater>(
        updater::UpdaterSettings{endpoint, key_, "deb", "linux", "x86_64", "Zumbra", "0.2.45",
                                 updater::InstallMode::kQuiet, server_->ca_file()},
        [](auto&&...) { return std::string("not expected here"); });
    auto commands = std::make_shared<CommandRegistry>();
    add_updater_commands(*commands, updater_, tasks_);
    bridge_ = std::make_unique<Bridge>(main_window_permissions(false), commands);
  }

  void send(const std::string& body, PageRecord& page) {
    bridge_->handle_message({body, "main", "app://main"}, page.reply());
  }

  // Publishes a release whose installer is served by `installer_url`.
  std::string publish(const std::string& name, const std::string& installer_url) {
    const nlohmann::json manifest = {
        {"version", "0.2.46"},
        {"platforms",
         {{"linux-x86_64",
           {{"url", installer_url},
            {"signature", signer_->sign("publisher", "MZ", "version:0.2.46", false)}}}}}};
    server_->answer(name, "HTTP/1.0 200 OK\nContent-Type: application/json", manifest.dump());
    return server_->url(name);
  }

  static inline std::unique_ptr<HttpsTestServer> server_;
  static inline std::unique_ptr<MinisignCli> signer_;
  static inline std::string key_;
  std::shared_ptr<app::TaskPool> tasks_;
  std::shared_ptr<updater::Updater> updater_;
  std::unique_ptr<Bridge> bridge_;
};

TEST_F(UpdaterCommands, ChecksOnThePoolAndAnswersThePage) {
  server_->answer("none.json", "HTTP/1.0 204 No Content", "");
  start(server_->url("none.json"), 2, 4);
  PageRecord page;
  send(R"j({"id":1,"command":"checkUpdate","args":{"timeoutMs":5000}})j", page);
  EXPECT_EQ(
      page.wait_for_settle(1),
      std::vector<std::string>{"window.__ZUMBRA__&&window.__ZUMBRA__.__settle(1,true,null);"});
}

TEST_F(UpdaterCommands, TellsThePageWhenTooMuchIsWaiting) {
  SilentServer silent;
  start(silent.url("desktop/latest.json"), 1, 1);
  PageRecord page;
  send(R"j({"id":1,"command":"checkUpdate","args":{"timeoutMs":300000}})j", page);
  silent.wait_for_client();  // the only thread is busy with it
  send(R"j({"id":2,"command":"checkUpdate","args":{"timeoutMs":300000}})j", page);  // waits
  send(R"j({"id":3,"command":"checkUpdate","args":{"timeoutMs":300000}})j", page);
  EXPECT_EQ(page.wait_for_settle(3).back(),
            "window.__ZUMBRA__&&window.__ZUMBRA__.__settle(3,false,\"the updater is busy with "
            "earlier requests; try again shortly\");");
  // Closing the program cancels the check that waits on the silent server and
  // still answers the one behind it.
  tasks_->shutdown();
  const auto seen = page.seen();
  const std::string cancelled = std::string("\"") + updater::kCancelledText + "\");";
  EXPECT_EQ(seen.size(), 3u);
  for (const auto id : {1, 2}) {
    const std::string settled = "window.__ZUMBRA__&&window.__ZUMBRA__.__settle(" +
                                std::to_string(id) + ",false," + cancelled;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), settled), 1) << id;
  }
}

TEST_F(UpdaterCommands, ClosingTheProgramMidDownloadEndsItCleanly) {
  SilentServer silent;
  start(publish("stalled.json", silent.url("zumbra.deb")), 2, 4);
  PageRecord page;
  send(R"j({"id":1,"command":"checkUpdate","args":{"timeoutMs":5000}})j", page);
  const auto checked = page.wait_for_settle(1);
  ASSERT_EQ(checked.size(), 1u);
  ASSERT_NE(checked[0].find("\"version\":\"0.2.46\""), std::string::npos) << checked[0];
  const auto handle = nlohmann::json::parse(checked[0].substr(
      checked[0].find("{"), checked[0].rfind("}") - checked[0].find("{") + 1))["handle"];

  send(R"j({"id":2,"command":"downloadAndInstall","args":{"handle":)j" + handle.dump() +
           R"j(,"channel":7,"timeoutMs":300000}})j",
       page);
  silent.wait_for_client();
  // The download waits on the silent server until the pool is shut down, as
  // when the window closes; then the page hears the end of its channel and the
  // cancellation, and nothing runs any more.
  tasks_->shutdown();
  const auto seen = page.seen();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[1], "window.__ZUMBRA__&&window.__ZUMBRA__.__channel(7,0,null,true);");
  EXPECT_EQ(seen[2], std::string("window.__ZUMBRA__&&window.__ZUMBRA__.__settle(2,false,\"") +
                         updater::kCancelledText + "\");");
}

}  // namespace
}  // namespace zumbra::bridge
