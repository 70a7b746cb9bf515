/*
 * Checks release signature verification against signatures made by a real minisign program through
 * MinisignCli. A "publisher" key is the trusted one, and a "stranger" key signs the same bytes.
 * verify_release returns an empty string on success and a fixed English message otherwise, and
 * each message is pinned here. Helpers decode a base64 signature file, swap one line and re-encode
 * it, so one part can be damaged while the rest stays valid. The tests also cover parsing keys and
 * signatures, finding the version in a trusted comment, and the strict base64 decoder.
 */
#include <gtest/gtest.h>

#include <memory>

#include "minisign_cli.h"
#include "updater/minisign.h"

namespace zumbra::updater {
namespace {

using zumbra::testing::base64;
using zumbra::testing::MinisignCli;

// Views the string's bytes without copying, so the string must outlive the span; here it is used
// only within the call.
std::span<const std::uint8_t> bytes_of(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string decoded(const std::string& text) {
  const auto bytes = decode_base64(text);
  // Any decode failure becomes an empty string, just like decoding empty input.
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// Replaces line `index` of a base64-wrapped signature file.
std::string with_line(const std::string& signature_text, std::size_t index,
                      const std::string& line) {
  // Lines count from zero: per the cases below, index 1 is the signature line and index 2 the
  // trusted comment.
  std::string file = decoded(signature_text);
  std::size_t start = 0;
  // Each step moves start just past the next newline, e.g. index 2 skips two lines.
  for (std::size_t i = 0; i < index; ++i) start = file.find('\n', start) + 1;
  const std::size_t end = file.find('\n', start);
  // Only the text between newlines is replaced, so the file keeps its line count.
  return base64(file.replace(start, end - start, line));
}

class UpdaterMinisign : public ::testing::Test {
 protected:
  // Keys are made once per suite because each call runs the external program. The names passed
  // here are the names later given to sign().
  static void SetUpTestSuite() {
    cli_ = std::make_unique<MinisignCli>();
    key_ = cli_->make_key("publisher");
    other_key_ = cli_->make_key("stranger");
  }
  static void TearDownTestSuite() { cli_.reset(); }

  static inline std::unique_ptr<MinisignCli> cli_;
  static inline std::string key_;
  static inline std::string other_key_;
};

// The explicit length keeps the embedded NUL byte and the text after it, which a plain char*
// constructor would cut off.
const std::string kInstaller = std::string("MZ\x90\0installer bytes", 20);

TEST_F(UpdaterMinisign, VerifiesReleasesSignedByTheMinisignProgram) {
  // The last argument to sign selects the form: false gives the prehashed form, true the plain
  // one, as ReadsBothFormsAndTheKeyId confirms.
  const std::string prehashed_46 =
      cli_->sign("publisher", kInstaller, "timestamp:1\tversion:0.2.46\tfile:z.exe", false);
  const std::string legacy_46 = cli_->sign("publisher", kInstaller, "version:0.2.46", true);
  const std::string prehashed_plain = cli_->sign("publisher", kInstaller, "timestamp:1", false);
  const std::string legacy_plain = cli_->sign("publisher", kInstaller, "timestamp:1", true);
  const std::string stranger = cli_->sign("stranger", kInstaller, "version:0.2.46", false);
  // A version field in the trusted comment must equal the announced version. A signature with no
  // version field is accepted for any announced version.
  const std::string mismatch =
      "The update was signed for version 0.2.46 but the update endpoint announced version 0.2.47. "
      "The endpoint response may have been tampered with to force installing a different release.";
  const std::string tampered_file = kInstaller + "!";

  struct Case {
    const char* what;
    std::string key;
    std::string signature;
    const char* announced;
    std::string data;
    std::string expected;  // empty: accepted
  };
  // A key mismatch is reported by key id, whichever side holds the stranger's key. In the
  // tampered-comment case the announced 0.2.47 matches the forged comment, so the version check
  // passes and the failure comes from the signature over the comment itself.
  const Case cases[] = {
      {"prehashed form", key_, prehashed_46, "0.2.46", kInstaller, ""},
      {"plain form", key_, legacy_46, "0.2.46", kInstaller, ""},
      {"no version field, prehashed", key_, prehashed_plain, "0.2.47", kInstaller, ""},
      {"no version field, plain", key_, legacy_plain, "0.2.47", kInstaller, ""},
      {"signed for another version", key_, prehashed_46, "0.2.47", kInstaller, mismatch},
      {"plain form for another version", key_, legacy_46, "0.2.47", kInstaller, mismatch},
      {"another key", key_, stranger, "0.2.46", kInstaller,
       "The signature was created with a different key than the one provided."},
      {"trusting the stranger's key", other_key_, prehashed_46, "0.2.46", kInstaller,
       "The signature was created with a different key than the one provided."},
      {"tampered file, prehashed", key_, prehashed_46, "0.2.46", tampered_file,
       "The signature verification failed: the file does not match its signature."},
      {"tampered file, plain", key_, legacy_46, "0.2.46", tampered_file,
       "The signature verification failed: the file does not match its signature."},
      {"tampered trusted comment", key_,
       with_line(prehashed_46, 2, "trusted comment: timestamp:1\tversion:0.2.47\tfile:z.exe"),
       "0.2.47", kInstaller,
       "The signature verification failed: the trusted comment does not match its signature."},
      {"not base64", key_, "%%%not base64", "0.2.46", kInstaller,
       "The signature %%%not base64 could not be decoded, please check if it is a valid base64 "
       "string. The signature must be the content of the release's minisign signature file, as "
       "a string."},
      {"base64 of something else", key_, base64("hello"), "0.2.46", kInstaller,
       "The minisign signature is invalid: it does not have the four lines of a signature file."},
      {"signature line damaged", key_, with_line(prehashed_46, 1, "AAAA"), "0.2.46", kInstaller,
       "The minisign signature is invalid: the signature line is not an Ed25519 signature."},
      {"trusted comment missing", key_, with_line(prehashed_46, 2, "comment: x"), "0.2.46",
       kInstaller, "The minisign signature is invalid: the trusted comment is missing."},
      {"key setting not base64", "???", prehashed_46, "0.2.46", kInstaller,
       "The configured minisign public key is not a valid base64 key file."},
      {"key setting without key line", base64("untrusted comment: x\n"), prehashed_46, "0.2.46",
       kInstaller, "The configured minisign public key is not a valid base64 key file."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(verify_release(c.key, c.signature, c.announced, bytes_of(c.data)), c.expected)
        << c.what;
  }
}

TEST_F(UpdaterMinisign, ReadsBothFormsAndTheKeyId) {
  const auto key = parse_public_key_setting(key_);
  ASSERT_TRUE(std::holds_alternative<PublicKey>(key));
  const auto prehashed = parse_signature_text(cli_->sign("publisher", "x", "a\tb", false));
  const auto plain = parse_signature_text(cli_->sign("publisher", "x", "a\tb", true));
  ASSERT_TRUE(std::holds_alternative<Signature>(prehashed));
  ASSERT_TRUE(std::holds_alternative<Signature>(plain));
  EXPECT_EQ(std::get<Signature>(prehashed).form, SignatureForm::kPrehashed);
  EXPECT_EQ(std::get<Signature>(plain).form, SignatureForm::kPlain);
  // The key id stored in a signature equals the one read from the matching public key, and the
  // trusted comment comes back verbatim, tab included.
  EXPECT_EQ(std::get<Signature>(plain).key_id, std::get<PublicKey>(key).key_id);
  EXPECT_EQ(std::get<Signature>(plain).trusted_comment, "a\tb");
}

TEST(UpdaterSignedVersion, FindsTheVersionField) {
  struct Case {
    const char* comment;
    std::optional<std::string> expected;
  };
  // The field may sit anywhere among tab-separated fields, and spaces around its value are
  // trimmed. The key must be exactly "version", so "myversion" does not count.
  const Case cases[] = {
      {"timestamp:1\tversion:0.2.46", "0.2.46"},
      {"version:0.2.46\tfile:z.exe", "0.2.46"},
      {"version: 0.2.46 ", "0.2.46"},
      {"timestamp:1\tfile:z.exe", std::nullopt},
      {"", std::nullopt},
      {"myversion:1.0.0", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(signed_version(c.comment), c.expected) << c.comment;
}

TEST(UpdaterBase64, DecodesOnlyPaddedStandardBase64) {
  EXPECT_EQ(decoded("aGVsbG8="), "hello");
  EXPECT_EQ(decoded(""), "");
  // Refused: missing padding, inner spaces, a trailing newline, a non-standard alphabet character,
  // padding alone, and a length that is not a multiple of four.
  for (const char* bad : {"aGVsbG8", "aGVs bG8=", "aGVsbG8=\n", "aGVs_G8=", "====", "a"}) {
    EXPECT_FALSE(decode_base64(bad)) << bad;
  }
}

}  // namespace
}  // namespace zumbra::updater
