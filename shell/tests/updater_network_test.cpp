// The updater against a real local HTTPS server and real minisign signatures.
#include <gtest/gtest.h>

#include <memory>

#include "https_test_server.h"
#include "minisign_cli.h"
#include "updater/updater.h"

namespace zumbra::updater {
namespace {

using zumbra::testing::HttpsTestServer;
using zumbra::testing::MinisignCli;

// Passing the length 20 keeps the embedded NUL byte, where a plain C-string constructor would
// stop. The bytes begin with "MZ", so the updater classifies them as an executable. The 20 is also
// the contentLength that the Started event reports.
const std::string kInstaller = std::string("MZ\x90\0\x03 the new version", 20);
// Status line and content type used for every manifest answer, both here and in ChecksTheManifest.
const std::string kJson = "HTTP/1.0 200 OK\nContent-Type: application/json";

// The server and the signer are built once for the whole suite, so every test shares one server.
// Each test registers its answers by path before checking, which is why the refusal cases number
// their file names.
class UpdaterNetwork : public ::testing::Test {
 protected:
  // Two keys are made, but only the "publisher" key becomes key_, the key the updater trusts.
  // "stranger" exists only to produce a valid signature from a key the updater does not know.
  static void SetUpTestSuite() {
    server_ = std::make_unique<HttpsTestServer>();
    signer_ = std::make_unique<MinisignCli>();
    key_ = signer_->make_key("publisher");
    signer_->make_key("stranger");
  }
  // Resets the statics after the last test, so the server and signer are torn down in a fixed
  // order before the suite ends rather than at program exit.
  static void TearDownTestSuite() {
    server_.reset();
    signer_.reset();
  }

  // Describes an installed 0.2.45 for Windows x86_64 in quiet mode. It points TLS at the test
  // server's CA file, so certificate verification passes against the local server.
  UpdaterSettings settings(const std::string& manifest_path) const {
    return {server_->url(manifest_path),
            key_,
            "nsis",
            "windows",
            "x86_64",
            "Zumbra",
            "0.2.45",
            InstallMode::kQuiet,
            server_->ca_file()};
  }

  // Publishes `installer` at `name` and a manifest for it at `name`.json.
  std::string publish(const std::string& name, const std::string& version,
                      const std::string& installer, const std::string& signature,
                      const std::string& download_head = "HTTP/1.0 200 OK") {
    // The download gets its own response head, so tests can add a Content-Length or serve a 404
    // instead of the installer.
    server_->answer(name, download_head, installer);
    // The only platform entry uses the exact key that the settings' target, arch and bundle type
    // produce, so no fallback is involved. Its url points back at the download registered just
    // above.
    const nlohmann::json manifest = {
        {"version", version},
        {"notes", "Correções"},
        {"pub_date", "2026-12-01T10:00:00Z"},
        {"platforms",
         {{"windows-x86_64-nsis", {{"url", server_->url(name)}, {"signature", signature}}}}}};
    server_->answer(name + ".json", kJson, manifest.dump());
    // Callers pass this manifest path to settings() or check_and_install().
    return name + ".json";
  }

  // What one check-and-install left behind: the check outcome, the install error text (empty when
  // nothing failed), every progress message in arrival order, and how many times the launcher ran.
  struct Run {
    CheckOutcome check;
    std::string install_error;
    std::vector<nlohmann::json> progress;
    int launched = 0;
  };

  // The launcher asserts that it receives exactly kInstaller, detected as an executable, for
  // release 0.2.46. It returns an empty error text. The flow stops right after check when no
  // descriptor is offered.
  Run check_and_install(const std::string& manifest_path) {
    Run run;
    Updater updater(settings(manifest_path),
                    [&run](const std::vector<std::uint8_t>& bytes, InstallerFormat format,
                           const Manifest& release) {
                      ++run.launched;
                      EXPECT_EQ(std::string(bytes.begin(), bytes.end()), kInstaller);
                      EXPECT_EQ(format, InstallerFormat::kExecutable);
                      EXPECT_EQ(release.version_text, "0.2.46");
                      return std::string();
                    });
    // 5000 ms timeout and no extra request headers.
    run.check = updater.check(5000, {});
    if (!run.check.descriptor) return run;
    // The descriptor's handle is what ties download_and_install to the release just checked. The
    // download itself is allowed 300000 ms.
    const auto handle = (*run.check.descriptor)["handle"].get<std::uint64_t>();
    run.install_error = updater.download_and_install(
        handle, [&run](const nlohmann::json& message) { run.progress.push_back(message); }, 300000);
    return run;
  }

  static inline std::unique_ptr<HttpsTestServer> server_;
  static inline std::unique_ptr<MinisignCli> signer_;
  static inline std::string key_;
};

// Each case builds a fresh Updater in which only the endpoint differs, and only check runs, so the
// launcher is never reached.
TEST_F(UpdaterNetwork, ChecksTheManifest) {
  server_->answer("none.json", "HTTP/1.0 204 No Content", "");
  server_->answer("broken.json", "HTTP/1.0 500 Internal Server Error", "{}");
  server_->answer("text.json", kJson, "<html>");
  // Builds the smallest manifest text the check accepts: only a version and a platforms object.
  const auto manifest = [](const std::string& version, const std::string& platforms) {
    return R"({"version":")" + version + R"(","platforms":)" + platforms + "}";
  };
  // The signature here is arbitrary text. The "only the fallback key" case is still offered, so
  // the check step does not verify signatures.
  const std::string entry = R"({"url":"https://x/i.exe","signature":"c2ln"})";
  server_->answer("same.json", kJson, manifest("0.2.45", R"({"windows-x86_64":)" + entry + "}"));
  server_->answer("older.json", kJson, manifest("0.2.44", R"({"windows-x86_64":)" + entry + "}"));
  // Only the shorter key without the bundle type is present, yet the update is offered through the
  // fallback.
  server_->answer("fallback.json", kJson,
                  manifest("0.2.46", R"({"windows-x86_64":)" + entry + "}"));
  // Only another system's key is present. The expected error names both the exact key and the
  // fallback list that were tried.
  server_->answer("mac.json", kJson, manifest("0.2.46", R"({"darwin-aarch64":)" + entry + "}"));

  struct Case {
    const char* what;
    std::string endpoint;
    bool offered;
    std::string error;  // the whole text, or its start when it ends with "…"
  };
  // A 204, the same version and an older version all yield no offer and no error. Every error case
  // yields no offer.
  const Case cases[] = {
      {"204", server_->url("none.json"), false, ""},
      {"same version", server_->url("same.json"), false, ""},
      {"older version", server_->url("older.json"), false, ""},
      {"only the fallback key", server_->url("fallback.json"), true, ""},
      {"another system only", server_->url("mac.json"), false,
       "the platform `windows-x86_64-nsis` was not found in the response `platforms` object. "
       "None of the fallback platforms `[\"windows-x86_64\"]` were found in the response "
       "`platforms` object"},
      {"server error", server_->url("broken.json"), false,
       "Could not fetch a valid release JSON from the remote"},
      {"not a manifest", server_->url("text.json"), false,
       "Could not fetch a valid release JSON from the remote"},
      {"plain HTTP", "http://127.0.0.1:1/desktop/latest.json", false,
       "The configured updater endpoint must use a secure protocol like `https`."},
      {"nobody listening", "https://127.0.0.1:1/desktop/latest.json", false,
       "error sending request: …"},
  };
  for (const auto& c : cases) {
    // Starts from the normal settings and swaps the endpoint, so every other field stays as in the
    // other tests.
    auto s = settings("");
    s.endpoint = c.endpoint;
    Updater updater(s, [](auto&&...) { return std::string("not expected"); });
    const auto outcome = updater.check(5000, {});
    EXPECT_EQ(outcome.descriptor.has_value(), c.offered) << c.what;
    // "…" is three bytes in UTF-8, so size() - 3 strips exactly the ellipsis. For example, "error
    // sending request: …" becomes the prefix "error sending request: ", which tolerates any
    // network library detail after it.
    if (c.error.ends_with("…")) {
      EXPECT_TRUE(outcome.error.starts_with(c.error.substr(0, c.error.size() - 3)))
          << c.what << ": " << outcome.error;
    } else {
      EXPECT_EQ(outcome.error, c.error) << c.what;
    }
  }
}

// Without the CA file the request fails during the TLS handshake, before any response is read. The
// failure surfaces as a send error rather than a manifest error.
TEST_F(UpdaterNetwork, RefusesAServerItCannotVerify) {
  auto s = settings("none.json");
  s.ca_file.clear();  // the test authority is not trusted by the system
  Updater updater(s, [](auto&&...) { return std::string(); });
  const auto outcome = updater.check(5000, {});
  EXPECT_FALSE(outcome.descriptor);
  EXPECT_TRUE(outcome.error.starts_with("error sending request: ")) << outcome.error;
}

TEST_F(UpdaterNetwork, OffersANewerVersionWithItsDetails) {
  const auto path = publish("offered.exe", "0.2.46", kInstaller,
                            signer_->sign("publisher", kInstaller, "version:0.2.46", false));
  Updater updater(settings(path), [](auto&&...) { return std::string(); });
  // Sends one extra request header to show that well-formed custom headers are accepted.
  const auto outcome = updater.check(5000, {{"X-Store", "7"}});
  ASSERT_TRUE(outcome.descriptor) << outcome.error;
  const auto& d = *outcome.descriptor;
  EXPECT_EQ(d["currentVersion"], "0.2.45");
  EXPECT_EQ(d["version"], "0.2.46");
  EXPECT_EQ(d["date"], "2026-12-01T10:00:00Z");
  EXPECT_EQ(d["notes"], "Correções");
  // rawJson carries the whole manifest as served, next to the picked-out fields.
  EXPECT_EQ(d["rawJson"]["version"], "0.2.46");
  const auto handle = d["handle"].get<std::uint64_t>();
  // A handle can be released exactly once. After that, download_and_install refuses it with the
  // unknown-handle text instead of downloading.
  EXPECT_TRUE(updater.release(handle));
  EXPECT_FALSE(updater.release(handle));
  EXPECT_EQ(updater.download_and_install(
                handle, [](const auto&) {}, 1000),
            "the update handle is unknown or was already released");
  // A header name containing CR LF is refused at check time and named in the error, so header text
  // cannot split into extra request lines.
  EXPECT_EQ(updater.check(5000, {{"Bad\r\nHeader", "x"}}).error,
            "invalid request header: Bad\r\nHeader");
}

TEST_F(UpdaterNetwork, DownloadsVerifiesAndHandsTheInstallerOver) {
  const std::string signature = signer_->sign("publisher", kInstaller, "version:0.2.46", false);
  // The first run announces Content-Length; the second, further down, sends none.
  const auto with_length = check_and_install(
      publish("length.exe", "0.2.46", kInstaller, signature,
              "HTTP/1.0 200 OK\nContent-Length: " + std::to_string(kInstaller.size())));
  ASSERT_EQ(with_length.install_error, "");
  EXPECT_EQ(with_length.launched, 1);
  // At least three messages: Started, one or more Progress, and Finished.
  ASSERT_GE(with_length.progress.size(), 3u);
  EXPECT_EQ(with_length.progress.front(),
            nlohmann::json::parse(R"({"event":"Started","data":{"contentLength":20}})"));
  std::size_t total = 0;
  // Skips the first and last messages. The chunk lengths in between must add up to the full 20
  // bytes.
  for (std::size_t i = 1; i + 1 < with_length.progress.size(); ++i) {
    EXPECT_EQ(with_length.progress[i]["event"], "Progress");
    total += with_length.progress[i]["data"]["chunkLength"].get<std::size_t>();
  }
  EXPECT_EQ(total, kInstaller.size());
  EXPECT_EQ(with_length.progress.back()["event"], "Finished");

  const auto without_length =
      check_and_install(publish("nolength.exe", "0.2.46", kInstaller, signature));
  ASSERT_EQ(without_length.install_error, "");
  // Without a Content-Length header the Started event reports contentLength as null.
  EXPECT_EQ(without_length.progress.front(),
            nlohmann::json::parse(R"({"event":"Started","data":{"contentLength":null}})"));
}

// In every case the check succeeds and the install fails with an exact message while the launcher
// runs zero times. Each refusal therefore happens before anything is started.
TEST_F(UpdaterNetwork, RefusesWhatItCannotTrustAndStartsNothing) {
  const std::string not_an_installer = "#!/bin/sh\necho not windows\n";
  // Same 20-byte length with only the last byte changed, so the signature check is the only thing
  // that can tell it apart.
  const std::string tampered = kInstaller.substr(0, 19) + "!";
  struct Case {
    const char* what;
    std::string served;
    std::string signature;
    std::string version;
    std::string head;
    std::string error;
  };
  // The signature covers these bytes and its key is trusted, so this case passes verification and
  // is refused only by format detection.
  const Case cases[] = {
      {"tampered installer", tampered,
       signer_->sign("publisher", kInstaller, "version:0.2.46", false), "0.2.46", "HTTP/1.0 200 OK",
       "The signature verification failed: the file does not match its signature."},
      {"another key", kInstaller, signer_->sign("stranger", kInstaller, "version:0.2.46", false),
       "0.2.46", "HTTP/1.0 200 OK",
       "The signature was created with a different key than the one provided."},
      {"signed for 0.2.46, announced 0.2.47", kInstaller,
       signer_->sign("publisher", kInstaller, "version:0.2.46", true), "0.2.47", "HTTP/1.0 200 OK",
       "The update was signed for version 0.2.46 but the update endpoint announced version "
       "0.2.47. The endpoint response may have been tampered with to force installing a "
       "different release."},
      {"not an installer", not_an_installer,
       signer_->sign("publisher", not_an_installer, "timestamp:1", false), "0.2.46",
       "HTTP/1.0 200 OK", "invalid updater binary format"},
      {"download missing", kInstaller, signer_->sign("publisher", kInstaller, "", false), "0.2.46",
       "HTTP/1.0 404 Not Found", "Download request failed with status: 404"},
  };
  int index = 0;
  for (const auto& c : cases) {
    // Numbered names give each case its own paths on the shared server, so one case's answers
    // never serve another.
    const std::string name = "refused" + std::to_string(++index) + ".exe";
    const auto run = check_and_install(publish(name, c.version, c.served, c.signature, c.head));
    ASSERT_TRUE(run.check.descriptor) << c.what << ": " << run.check.error;
    EXPECT_EQ(run.install_error, c.error) << c.what;
    EXPECT_EQ(run.launched, 0) << c.what;
  }
}

}  // namespace
}  // namespace zumbra::updater
