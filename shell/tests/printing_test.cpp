#include <gtest/gtest.h>

#include <string>

#include "platform/printing.h"

namespace zumbra::platform {
namespace {

TEST(Printing, PrintsOnUprightA4WhateverThePage) {
  for (const char* title : {"Relatorio Pizzaria Boa 2025-01-31 Todos", "Zumbra", ""}) {
    const PrintDefaults defaults = print_defaults(title);
    EXPECT_EQ(defaults.paper, "iso_a4") << title;
    EXPECT_EQ(defaults.orientation, PageOrientation::kPortrait) << title;
  }
}

TEST(Printing, OffersThePageTitleAsTheFileName) {
  struct Case {
    std::string title;
    std::string file_name;
  };
  const Case cases[] = {
      // The report names itself: store, day and courier, accents kept.
      {"Relatorio Pizzaria Boa Centro 2025-01-31 Todos",
       "Relatorio Pizzaria Boa Centro 2025-01-31 Todos"},
      {"Relatorio Sabor & Cia 2025-01-31 João Carlos",
       "Relatorio Sabor & Cia 2025-01-31 João Carlos"},
      // The dialog adds ".pdf" itself: a title's own is dropped, in any case, however often.
      {"Relatorio 2025-01-31.pdf", "Relatorio 2025-01-31"},
      {"Relatorio.PDF", "Relatorio"},
      {"Relatorio.pdf.pdf", "Relatorio"},
      {"Relatorio .pdf", "Relatorio"},
      // Other extensions are part of the name.
      {"Relatorio.v2", "Relatorio.v2"},
      // A title never points the file into another folder or hides it.
      {"../../.config/autostart/x", "_.._.config_autostart_x"},
      {"..\\Relatorio", "_Relatorio"},
      {".Relatorio", "Relatorio"},
      {std::string("Rela\x00t\n\x1Forio", 12), "Relatorio"},
      // A page with nothing usable for a name.
      {"", "Zumbra"},
      {"   ", "Zumbra"},
      {" . .. ", "Zumbra"},
      {"\n\t", "Zumbra"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(print_defaults(c.title).file_name, c.file_name) << c.title;
  }
}

TEST(Printing, ShortensALongTitleWithoutSplittingACharacter) {
  std::string title;
  for (int i = 0; i < 200; ++i) title += "ção ";
  const std::string name = print_defaults(title + ".pdf").file_name;
  EXPECT_LE(name.size(), 240U);
  EXPECT_GT(name.size(), 200U);
  EXPECT_EQ(title.rfind(name, 0), 0U) << "a prefix of the title";
  // Cut between characters: the last one is whole ("ç" and "ã" are two bytes each).
  EXPECT_NE(static_cast<unsigned char>(name.back()) & 0xC0, 0xC0);
  EXPECT_NE(name.back(), ' ');
}

TEST(Printing, TheNextFileGoesToTheFolderOfTheLast) {
  const std::pair<const char*, const char*> cases[] = {
      {"file:///home/ana/Documentos/Relatorio%20Loja%202025-01-31%20Todos.pdf",
       "file:///home/ana/Documentos"},
      {"file:///Relatorio.pdf", "file:///"},
      // Nothing to take a folder from: the dialog's own choice stands.
      {"file:///home/ana/Documentos/", ""},
      {"file://", ""},
      {"", ""},
      {"https://exemplo.com/Relatorio.pdf", ""},
      {"/home/ana/Relatorio.pdf", ""},
  };
  for (const auto& [uri, folder] : cases) EXPECT_EQ(output_folder_of(uri), folder) << uri;
}

}  // namespace
}  // namespace zumbra::platform
