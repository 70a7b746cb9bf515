// Street names typed by operators against the names the map data writes.
#include <gtest/gtest.h>

#include "geocoding/name_key.h"

namespace zumbra::geocoding {
namespace {

TEST(FoldText, DropsAccentsCaseAndPunctuation) {
  struct Case {
    std::string in;
    std::string out;
  };
  const std::vector<Case> cases = {
      {"Avenida Independência", "avenida independencia"},
      {"  R. Anísio   Ortiz-Monteiro ", "r anisio ortiz monteiro"},
      {"PRAÇA DOM EPAMINONDAS", "praca dom epaminondas"},
      {"Rua 1º de Maio", "rua 1 de maio"},
      {"São João — Caçapava", "sao joao cacapava"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(fold_text(c.in), c.out) << c.in;
}

TEST(StreetKey, SetsTheKindApartAndSpellsAbbreviationsOut) {
  const StreetKey key = street_key("Av. Dr. Souza Alves");
  EXPECT_EQ(key.kind, "avenida");
  ASSERT_EQ(key.words.size(), 3u);
  EXPECT_EQ(key.words[0].word, "doutor");
  EXPECT_EQ(key.words[0].typed, "dr");
  EXPECT_EQ(key.words[2].word, "alves");
  // A name that starts with no kind keeps all its words.
  EXPECT_EQ(street_key("Independência").kind, "");
  EXPECT_EQ(street_key("Independência").words.size(), 1u);
}

TEST(MatchStreet, ComparesWhatTheOperatorMeant) {
  struct Case {
    std::string typed;
    std::string name;
    NameMatch expected;
  };
  const std::vector<Case> cases = {
      // Kind words, accents and case do not count.
      {"av independencia", "Avenida Independência", NameMatch::kExact},
      {"Avenida Independencia", "Avenida Independência", NameMatch::kExact},
      {"independência", "Avenida Independência", NameMatch::kExact},
      {"R. Anisio Ortiz Monteiro", "Rua Anísio Ortiz Monteiro", NameMatch::kExact},
      // Abbreviated titles, roman numerals and numbers in words are the same name.
      {"R. Dr. Souza Alves", "Rua Doutor Souza Alves", NameMatch::kExact},
      {"Rua 15 de Novembro", "Rua XV de Novembro", NameMatch::kExact},
      {"rua quinze de novembro", "Rua XV de Novembro", NameMatch::kExact},
      {"Av D. Pedro 1", "Avenida Dom Pedro I", NameMatch::kExact},
      {"Rua Duque Caxias", "Rua Duque de Caxias", NameMatch::kExact},
      // The same words under another kind of street, words begun, extra words: partial.
      {"Rua Independência", "Avenida Independência", NameMatch::kPartial},
      {"Rua Duque", "Rua Duque de Caxias", NameMatch::kPartial},
      {"Av Charles", "Avenida Charles Schnneider", NameMatch::kPartial},
      {"Rua Duque de Caxias Centro", "Rua Duque de Caxias", NameMatch::kPartial},
      // Other streets, and nothing but a kind, do not match.
      {"Rua Duque de Caxias", "Rua Carneiro de Souza", NameMatch::kNone},
      {"Rua", "Rua Duque de Caxias", NameMatch::kNone},
      {"Avenida Brasília", "Avenida Brasil", NameMatch::kNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(match_street(street_key(c.typed), street_key(c.name)), c.expected)
        << c.typed << " / " << c.name;
  }
}

}  // namespace
}  // namespace zumbra::geocoding
