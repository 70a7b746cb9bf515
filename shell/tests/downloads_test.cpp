/*
 * Checks the download rules through three functions. download_accepted admits only blob and data
 * URIs made by a page whose origin is in the trusted list. safe_download_name turns a suggested
 * name into one bounded file name with no separators, control characters, or leading or trailing
 * dots and spaces. unique_download_path picks a free path in a folder using an existence check the
 * caller supplies, so these tests stand in for the disk with lambdas.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/downloads.h"

namespace zumbra::platform {
namespace {

TEST(Downloads, AcceptsOnlyWhatTheAppsOwnPagesMade) {
  const std::vector<std::string> trusted = {"app://main"};
  struct Case {
    const char* uri;
    const char* page_origin;
    bool accepted;
  };
  // A blob is accepted only when its origin part equals a trusted origin exactly and is followed
  // by "/" and an identifier. A longer host, user info, or no path at all is refused. data URIs
  // carry no origin, so only the page origin decides them, and "null" fails.
  const Case cases[] = {
      {"blob:app://main/0b6f1c52-7d4e-4b7a-9a61-3f1d2e9c8a10", "app://main", true},
      {"data:image/jpeg;base64,/9j/4AAQ", "app://main", true},
      {"data:text/csv,pedido%3BA123", "app://main", true},
      // Another origin's blob (one that only starts like the app's too), or a page not the app's.
      {"blob:https://exemplo.com/0b6f1c52", "app://main", false},
      {"blob:app://main.exemplo.com/0b6f1c52", "app://main", false},
      {"blob:app://main@exemplo.com/0b6f1c52", "app://main", false},
      {"blob:app://main", "app://main", false},
      {"blob:app://main/0b6f1c52", "https://exemplo.com", false},
      {"data:image/jpeg;base64,/9j/4AAQ", "null", false},
      // Files from the network or the disk are not saved through this path.
      {"https://api.zumbra.app/relatorio.pdf", "app://main", false},
      {"app://main/index.html", "app://main", false},
      {"file:///etc/passwd", "app://main", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(download_accepted(c.uri, c.page_origin, trusted), c.accepted)
        << c.uri << " from " << c.page_origin;
  }
}

TEST(Downloads, MakesTheSuggestedNameSafe) {
  struct Case {
    std::string suggested;
    std::string expected;
  };
  // Separators become "_" before leading spaces and dots are stripped, so "../../.bashrc" becomes
  // ".._.._.bashrc" and then "_.._.bashrc". Trailing dots and spaces are also removed. ESC is
  // dropped but the following "[31m" stays. A name left empty becomes "arquivo".
  const Case cases[] = {
      {"pedido-A123.jpg", "pedido-A123.jpg"},
      {"Relatório do turno 12-03.csv", "Relatório do turno 12-03.csv"},
      // Separators never leave the downloads folder.
      {"../../.bashrc", "_.._.bashrc"},
      {"/etc/passwd", "_etc_passwd"},
      {"..\\..\\boot.ini", "_.._boot.ini"},
      // Hidden files and names Windows cannot keep.
      {".bashrc", "bashrc"},
      {"  ...foto.jpg", "foto.jpg"},
      {"foto.jpg. . ", "foto.jpg"},
      // Control characters (C0, DEL, C1) are dropped.
      {std::string("pe\x00"
                   "dido\n.jpg",
                   12),
       "pedido.jpg"},
      {"foto\x7f\x1b[31m.jpg", "foto[31m.jpg"},
      {"foto\xc2\x85.jpg", "foto.jpg"},
      // Nothing usable left.
      {"", "arquivo"},
      {"...", "arquivo"},
      {"\n\t", "arquivo"},
  };
  for (const auto& c : cases) EXPECT_EQ(safe_download_name(c.suggested), c.expected) << c.suggested;
}

TEST(Downloads, ShortensLongNamesKeepingTheExtensionAndWholeCharacters) {
  // 300 letters plus ".jpg" is 304 bytes. The result must fit in 240 bytes and still end in
  // ".jpg", so the cut falls on the stem.
  const std::string long_stem(300, 'a');
  const std::string shortened = safe_download_name(long_stem + ".jpg");
  EXPECT_LE(shortened.size(), 240U);
  EXPECT_EQ(shortened.substr(shortened.size() - 4), ".jpg");

  std::string accented = "x";
  // "x" plus 200 two-byte characters is 401 bytes. A cut at 240 bytes would split a character, so
  // the result is 239 bytes: 1 + 119 × 2. A name with no extension is cut to exactly 240.
  for (int i = 0; i < 200; ++i) accented += "ç";  // two bytes each: byte 240 is inside one
  const std::string cut = safe_download_name(accented);
  EXPECT_EQ(cut.size(), 239U) << "a character was split";
  EXPECT_EQ(safe_download_name(long_stem), long_stem.substr(0, 240));
}

TEST(Downloads, NeverOverwritesAnExistingFile) {
  struct Case {
    std::string name;
    std::set<std::string> existing;
    std::string expected;
  };
  // The " (n)" suffix goes before the last extension only, so "turno.tar.gz" becomes "turno.tar
  // (1).gz". n counts up from 1 until taken returns false.
  const Case cases[] = {
      {"pedido-A123.jpg", {}, "/home/ana/Downloads/pedido-A123.jpg"},
      {"pedido-A123.jpg",
       {"/home/ana/Downloads/pedido-A123.jpg"},
       "/home/ana/Downloads/pedido-A123 (1).jpg"},
      {"pedido-A123.jpg",
       {"/home/ana/Downloads/pedido-A123.jpg", "/home/ana/Downloads/pedido-A123 (1).jpg"},
       "/home/ana/Downloads/pedido-A123 (2).jpg"},
      {"relatorio", {"/home/ana/Downloads/relatorio"}, "/home/ana/Downloads/relatorio (1)"},
      {"turno.tar.gz",
       {"/home/ana/Downloads/turno.tar.gz"},
       "/home/ana/Downloads/turno.tar (1).gz"},
  };
  for (const auto& c : cases) {
    const auto taken = [&](const std::string& path) { return c.existing.count(path) > 0; };
    EXPECT_EQ(unique_download_path("/home/ana/Downloads", c.name, taken), c.expected) << c.name;
  }
  // A folder given with a trailing slash does not produce a doubled separator.
  EXPECT_EQ(unique_download_path("/tmp/", "a.txt", [](const std::string&) { return false; }),
            "/tmp/a.txt");
}

TEST(Downloads, GivesUpWhenEveryNumberedNameIsTaken) {
  // When every candidate is taken, the result is the empty string rather than an existing path.
  EXPECT_EQ(unique_download_path("/tmp", "a.txt", [](const std::string&) { return true; }), "");
}

}  // namespace
}  // namespace zumbra::platform
