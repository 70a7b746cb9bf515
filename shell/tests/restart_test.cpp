// Starting the program again: the arguments kept, the new process started
// through the same function restartApp uses, only once released and once the
// processes it waits for have ended.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/start_options.h"
#include "platform/linux/proc_entries.h"
#include "platform/process.h"

// Passed to posix_spawnp so a spawned child inherits this process's environment.
extern char** environ;

namespace zumbra {
namespace {

// Every argument after the program path must come back unchanged, empty ones, spaces, quotes and
// accents included. automation is set only by an argument equal to --automation, even after "-" or
// "--"; "--automation=no" leaves it false.
TEST(StartOptions, KeepsEveryArgumentExactlyForARestart) {
  struct Case {
    std::vector<std::string> argv;  // with the program path first
    bool automation;
  };
  const Case cases[] = {
      {{"/usr/bin/zumbra"}, false},
      {{"zumbra", "--automation"}, true},
      {{"zumbra", "--automation=no", "com espaço", "", "ação", "--x=\"aspas\""}, false},
      {{"zumbra", "-", "--", "--automation"}, true},
  };
  for (const auto& c : cases) {
    std::vector<const char*> argv;
    for (const auto& arg : c.argv) argv.push_back(arg.c_str());
    const auto options = app::parse_start_options(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(options.arguments, std::vector<std::string>(c.argv.begin() + 1, c.argv.end()));
    EXPECT_EQ(options.automation, c.automation) << c.argv.back();
  }
}

// The name sits in parentheses and may itself hold ")" or spaces, so "77 (a) b) (c) Z 1 77 77"
// must give pid 77, state Z and parent 1. A missing, non-numeric pid or parent, or a line without
// a name, gives nullopt.
TEST(ProcEntries, ReadsTheParentAndStateBehindAnyProcessName) {
  struct Case {
    const char* line;
    std::optional<platform::linux_proc::ProcessStat> expected;
  };
  const Case cases[] = {
      {"4242 (WebKitNetworkProcess) S 4200 4242 4200 0 -1 4194560", {{4242, 'S', 4200}}},
      {"77 (a) b) (c) Z 1 77 77", {{77, 'Z', 1}}},
      {"9 (with space) R 3 9", {{9, 'R', 3}}},
      {"12 () S 1 12", {{12, 'S', 1}}},
      {"", std::nullopt},
      {"12 S 1", std::nullopt},
      {"x (name) S 1 2", std::nullopt},
      {"12 (name) S", std::nullopt},
      {"12 (name) S y 2", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto parsed = platform::linux_proc::parse_process_stat(c.line);
    ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.line;
    if (!parsed) continue;
    EXPECT_EQ(parsed->pid, c.expected->pid) << c.line;
    EXPECT_EQ(parsed->state, c.expected->state) << c.line;
    EXPECT_EQ(parsed->parent, c.expected->parent) << c.line;
  }
}

TEST(ProcEntries, AReplacedExecutableIsStartedFromItsPath) {
  using platform::linux_proc::executable_from_link;
  EXPECT_EQ(executable_from_link("/opt/zumbra/zumbra"), "/opt/zumbra/zumbra");
  // Only a trailing " (deleted)" is dropped; the same words inside a folder name stay.
  EXPECT_EQ(executable_from_link("/opt/zumbra/zumbra (deleted)"), "/opt/zumbra/zumbra");
  EXPECT_EQ(executable_from_link("/opt/my (deleted) dir/zumbra"), "/opt/my (deleted) dir/zumbra");
}

TEST(ProcEntries, TheRunningExecutableIsThisProgram) {
  std::string error;
  const std::string executable = platform::current_executable(error);
  EXPECT_EQ(error, "");
  // Holds only when the suite is built under this executable name.
  EXPECT_EQ(std::filesystem::path(executable).filename(), "zumbra-shell-tests");
}

TEST(ProcEntries, RecognisesTheWebEngineHelpers) {
  using platform::linux_proc::runs_web_engine_helper;
  // A helper counts by the program it runs, either directly or after bwrap's "--". The same name
  // inside a URL argument, another WebKit name or an empty command line does not count.
  const std::pair<std::vector<std::string>, bool> cases[] = {
      {{"/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/WebKitNetworkProcess", "7", "12"}, true},
      {{"/usr/bin/bwrap", "--args", "29", "--",
        "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/"
        "WebKitWebProcess",
        "15", "33"},
       true},
      {{"WebKitGPUProcess"}, true},
      {{"/usr/bin/firefox", "https://www.ifood.com.br"}, false},
      {{"/usr/bin/bwrap", "--", "/app/bin/other"}, false},
      {{"/opt/WebKitProcess"}, false},
      {{"/usr/bin/xdg-open", "https://x/WebKitWebProcess.html"}, false},
      {{}, false},
  };
  for (const auto& [command_line, helper] : cases) {
    EXPECT_EQ(runs_web_engine_helper(command_line), helper)
        << (command_line.empty() ? "" : command_line.back());
  }
}

// Same clock and unit the probe uses for startedAt, so the two values can be compared.
long long wall_clock_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A child process of this test, running `argv`.
int spawn_child(std::vector<std::string> argv) {
  // The pointers borrow from the by-value copy of argv, which lives until posix_spawnp returns.
  std::vector<char*> raw;
  for (auto& arg : argv) raw.push_back(arg.data());
  raw.push_back(nullptr);
  pid_t pid = -1;
  // posix_spawnp searches PATH, so a bare "sleep" works; -1 means the spawn failed.
  return posix_spawnp(&pid, raw[0], nullptr, nullptr, raw.data(), environ) == 0 ? pid : -1;
}

int wait_for(int pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

class DeferredStart : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pid and test name keep folders apart between parallel runs and between tests; the probe
    // writes its report where ZUMBRA_PROBE_OUT points.
    folder_ = std::filesystem::temp_directory_path() /
              ("zumbra-restart-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    setenv("ZUMBRA_PROBE_OUT", report_path().c_str(), 1);
  }
  void TearDown() override {
    // Unset here so a helper pid from one test never reaches the probe in the next.
    unsetenv("ZUMBRA_PROBE_AFTER_PID");
    std::filesystem::remove_all(folder_);
  }

  std::filesystem::path report_path() const { return folder_ / "report.json"; }

  // Lets the probe start, waits for it to end and returns what it reported.
  nlohmann::json release_and_read(const platform::DeferredStart& pending) {
    // Closing the release descriptor is what lets the held start go ahead; the probe is this
    // process's child, so waitpid can wait for it before the report is read.
    EXPECT_EQ(close(pending.release), 0);
    const int status = wait_for(pending.pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    std::ifstream file(report_path());
    return nlohmann::json::parse(file);
  }

  std::filesystem::path folder_;
};

TEST_F(DeferredStart, StartsTheProgramOnceReleasedWithTheSameArgumentsAndEnvironmentOnly) {
  setenv("ZUMBRA_PROBE_MARK", "herdado ✓", 1);
  // What this process holds must not reach the new one: a file opened without
  // close-on-exec, a signal blocked on this thread and an ignored one.
  const int stray = open("/dev/null", O_RDONLY);
  ASSERT_GE(stray, 3);
  sigset_t usr1;
  sigemptyset(&usr1);
  sigaddset(&usr1, SIGUSR1);
  pthread_sigmask(SIG_BLOCK, &usr1, nullptr);
  signal(SIGUSR2, SIG_IGN);

  const std::vector<std::string> arguments = {"--automation", "com espaço", "", "ação",
                                              "--x=\"aspas\" 'e' $HOME"};
  const auto pending = platform::start_program_when_released({ZUMBRA_TEST_RESTART_PROBE, arguments},
                                                             {}, std::chrono::seconds(10));
  // The mask, disposition and descriptor are restored right after the start is set up, so the
  // clean values the probe reports show that the started program reset what it inherited.
  pthread_sigmask(SIG_UNBLOCK, &usr1, nullptr);
  signal(SIGUSR2, SIG_DFL);
  close(stray);
  ASSERT_GT(pending.pid, 0) << pending.error;

  // Held a while: a program that did not wait would have started by now.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // Taken before release; a probe that started any earlier would report a startedAt below this.
  const long long released_at = wall_clock_ms();
  const auto seen = release_and_read(pending);
  EXPECT_GE(seen["startedAt"].get<long long>(), released_at);
  // canonical, because the probe reads its path from /proc/self/exe, which resolves links.
  EXPECT_EQ(seen["executable"], std::filesystem::canonical(ZUMBRA_TEST_RESTART_PROBE).string());
  EXPECT_EQ(seen["arguments"].get<std::vector<std::string>>(), arguments);
  EXPECT_EQ(seen["mark"], "herdado ✓");
  EXPECT_EQ(seen["descriptors"], nlohmann::json::parse("[0,1,2]"));
  EXPECT_EQ(seen["blocked"], "0000000000000000");
  // Signals 1 to 31 at their defaults; glibc sets aside its own two internal
  // ones (32 and 33) in every program it starts.
  EXPECT_EQ(std::stoull(seen["ignored"].get<std::string>(), nullptr, 16) & 0x7fffffffULL, 0u);
}

TEST_F(DeferredStart, WaitsForTheGivenProcessesToEnd) {
  // The helper ends by itself after 0.5 s, well inside the 30 s grace.
  const int helper = spawn_child({"sleep", "0.5"});
  ASSERT_GT(helper, 0);
  setenv("ZUMBRA_PROBE_AFTER_PID", std::to_string(helper).c_str(), 1);
  const auto pending = platform::start_program_when_released({ZUMBRA_TEST_RESTART_PROBE, {}},
                                                             {helper}, std::chrono::seconds(30));
  ASSERT_GT(pending.pid, 0) << pending.error;
  // Ended by itself (and left unreaped here, as a helper of an exiting program may be).
  EXPECT_FALSE(release_and_read(pending)["otherStillRunning"]);
  // The helper is still this test's unreaped child, and its normal exit shows it was not ended
  // early.
  const int status = wait_for(helper);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(DeferredStart, EndsAProcessThatOutlastsTheGrace) {
  const int helper = spawn_child({"sleep", "600"});
  ASSERT_GT(helper, 0);
  setenv("ZUMBRA_PROBE_AFTER_PID", std::to_string(helper).c_str(), 1);
  // The 200 ms grace is far shorter than the helper's 600 s sleep, so the start must end the
  // helper itself.
  const auto pending = platform::start_program_when_released(
      {ZUMBRA_TEST_RESTART_PROBE, {}}, {helper}, std::chrono::milliseconds(200));
  ASSERT_GT(pending.pid, 0) << pending.error;
  EXPECT_FALSE(release_and_read(pending)["otherStillRunning"]);
  const int status = wait_for(helper);
  // The helper is expected to be ended with SIGTERM, not left running.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
}

TEST_F(DeferredStart, ReportsAProgramThatCannotBeStarted) {
  // A missing program is reported at once: no pid, no release descriptor, and the system's error
  // text.
  const auto pending = platform::start_program_when_released(
      {(folder_ / "no-such-program").string(), {}}, {}, std::chrono::seconds(1));
  EXPECT_EQ(pending.pid, -1);
  EXPECT_EQ(pending.release, -1);
  EXPECT_EQ(pending.error, "No such file or directory");
}

}  // namespace
}  // namespace zumbra
