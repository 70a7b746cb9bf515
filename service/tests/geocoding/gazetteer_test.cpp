// The offline gazetteer: reading its file, placing numbers, CEPs and suggestions.
#include <gtest/gtest.h>

#include "geocoding/embedded_gazetteer.h"
#include "geocoding/gazetteer.h"
#include "geocoding/gazetteer_file.h"

namespace zumbra::geocoding {
namespace {

// The point that nearness is measured from, for ordering both results and suggestions.
const money::Point kStore{-23.0262, -45.5553};

std::string file_with(const std::string& rows) {
  return "# a comment\n\n" + std::string(kGazetteerHeader) + "\n" + rows;
}

// Two stretches of one avenue, a street found in two towns, and a town whose streets share its
// general CEP.
const std::string kRows =
    "Avenida Independência\tCentro\tTaubaté\tSP\t12031-000\t1\t999\t-23.0300\t-45.5500\t-23.0400"
    "\t-45.5400\n"
    "Avenida Independência\tIndependência\tTaubaté\tSP\t12031-001\t1000\t2999\t-23.0400\t-45.5400"
    "\t-23.0600\t-45.5200\n"
    "Rua XV de Novembro\tCentro\tPindamonhangaba\tSP\t12400-240\t1\t999\t-22.9235\t-45.4630"
    "\t-22.9265\t-45.4570\n"
    "Rua XV de Novembro\tCentro\tTaubaté\tSP\t12020-000\t1\t1199\t-23.0226\t-45.5545\t-23.0295"
    "\t-45.5630\n"
    "Rua Duque de Caxias\tCentro\tTaubaté\tSP\t12020-050\t1\t999\t-23.0245\t-45.5615\t-23.0300"
    "\t-45.5540\n"
    "Rua Sete de Setembro\tCentro\tTremembé\tSP\t12120-000\t1\t899\t-22.9575\t-45.5505\t-22.9600"
    "\t-45.5460\n"
    "Avenida Audemo Veneziani\tCentro\tTremembé\tSP\t12120-000\t1\t1499\t-22.9610\t-45.5530"
    "\t-22.9650\t-45.5420\n";

// Builds a new Gazetteer on each call, so no test sees another test's state.
Gazetteer sample() {
  return Gazetteer(parse_gazetteer(file_with(kRows)));
}

TEST(Gazetteer, ExactStreetPlacesTheNumberOnItsStretch) {
  // Lowercase, unaccented and abbreviated input still matches the avenue.
  const auto found = sample().locate({"av. independencia", "2000", kStore});
  ASSERT_EQ(found.size(), 1u);
  const Candidate& c = found[0];
  EXPECT_FALSE(c.partial_match);
  // 2000 is halfway along the second stretch (1000 to 2999).
  EXPECT_NEAR(c.point.latitude, -23.0500, 1e-4);
  EXPECT_NEAR(c.point.longitude, -45.5300, 1e-4);
  EXPECT_EQ(c.parts.street_name, "Avenida Independência");
  EXPECT_EQ(c.parts.street_number, "2000");
  EXPECT_EQ(c.parts.neighborhood, "Independência");
  EXPECT_EQ(c.parts.postal_code, "12031-001");
  EXPECT_EQ(c.formatted_address,
            "Avenida Independência, 2000 - Independência, Taubaté - SP, 12031-001");
}

TEST(Gazetteer, PartialWhenTheNameOrTheNumberIsNotFullyFound) {
  struct Case {
    std::string street;
    std::string number;
    std::string expected_street;
    double expected_latitude;
  };
  const std::vector<Case> cases = {
      // Only the start of the name.
      {"Rua Duque", "1", "Rua Duque de Caxias", -23.0245},
      // A number beyond the last stretch is pulled to the street's end.
      {"Avenida Independência", "9000", "Avenida Independência", -23.0600},
      // No number at all: the middle of the street.
      {"Rua Duque de Caxias", "s/n", "Rua Duque de Caxias", -23.02725},
  };
  for (const Case& c : cases) {
    const auto found = sample().locate({c.street, c.number, kStore});
    ASSERT_EQ(found.size(), 1u) << c.street;
    EXPECT_TRUE(found[0].partial_match) << c.street << " " << c.number;
    EXPECT_EQ(found[0].parts.street_name, c.expected_street);
    EXPECT_NEAR(found[0].point.latitude, c.expected_latitude, 1e-4) << c.street << " " << c.number;
  }
}

TEST(Gazetteer, SameNameInTwoTownsGivesBothNearestFirst) {
  // "15" is typed in digits and still matches the "XV" in the street name; Taubaté comes first
  // because it is nearer the store.
  const auto found = sample().locate({"Rua 15 de Novembro", "100", kStore});
  ASSERT_EQ(found.size(), 2u);
  EXPECT_NE(found[0].formatted_address.find("Taubaté"), std::string::npos);
  EXPECT_NE(found[1].formatted_address.find("Pindamonhangaba"), std::string::npos);
  EXPECT_FALSE(found[0].partial_match);
  EXPECT_FALSE(found[1].partial_match);
}

TEST(Gazetteer, UnknownStreetIsNotFound) {
  EXPECT_TRUE(sample().locate({"Rua Inexistente", "10", kStore}).empty());
  // The street kind alone, with no name, locates nothing.
  EXPECT_TRUE(sample().locate({"Rua", "10", kStore}).empty());
}

TEST(Gazetteer, PostalCodeNamesAStreetOnlyWhenItIsTheStreetsOwn) {
  const Gazetteer gazetteer = sample();
  // Eight bare digits are matched against the file's hyphenated CEP.
  const auto street = gazetteer.lookup_postal_code("12031001");
  ASSERT_TRUE(street);
  EXPECT_EQ(street->street_name, "Avenida Independência");
  EXPECT_EQ(street->neighborhood, "Independência");
  // Tremembé's general CEP is shared by all its streets.
  EXPECT_FALSE(gazetteer.lookup_postal_code("12120000"));
  EXPECT_FALSE(gazetteer.lookup_postal_code("99999999"));
}

TEST(Gazetteer, SuggestsStreetsByTheirFirstLetters) {
  const Gazetteer gazetteer = sample();
  const auto names = [&](const std::string& text) {
    std::vector<std::string> out;
    for (const auto& s : gazetteer.suggest_streets(text, kStore))
      out.push_back(s.name + "|" + s.city);
    return out;
  };
  EXPECT_EQ(names("indep"), std::vector<std::string>{"Avenida Independência|Taubaté"});
  // The store's town first.
  EXPECT_EQ(names("R. XV"), (std::vector<std::string>{"Rua XV de Novembro|Taubaté",
                                                      "Rua XV de Novembro|Pindamonhangaba"}));
  // A kind alone lists streets of that kind, nearest first.
  EXPECT_EQ(names("Av."), (std::vector<std::string>{"Avenida Independência|Taubaté",
                                                    "Avenida Audemo Veneziani|Tremembé"}));
  EXPECT_TRUE(names("zzz").empty());
  // Punctuation alone yields no suggestions.
  EXPECT_TRUE(names("...").empty());
}

TEST(Gazetteer, SuggestsAtMostFive) {
  std::string rows;
  for (int i = 0; i < 8; ++i) {
    // Eight streets, each with its own CEP, all match "flor", but only five are returned.
    rows += "Rua Flor " + std::to_string(i) + "\tCentro\tTaubaté\tSP\t12000-00" +
            std::to_string(i) + "\t1\t99\t-23.02\t-45.55\t-23.03\t-45.56\n";
  }
  EXPECT_EQ(Gazetteer(parse_gazetteer(file_with(rows))).suggest_streets("flor", kStore).size(), 5u);
}

TEST(GazetteerFile, FaultsNameTheLine) {
  const std::string good =
      "Rua A\tCentro\tTaubaté\tSP\t12000-000\t1\t99\t-23.02\t-45.55\t-23.03\t-45.56\n";
  struct Case {
    std::string text;
    std::string message_part;
  };
  const std::vector<Case> cases = {
      {"street\tcity\n" + good, "linha 1: cabeçalho"},
      {file_with(good + "Rua B\tCentro\tTaubaté\tSP\t12000-000\t1\t99\n"), "linha 5: esperadas 11"},
      {file_with("Rua B\tCentro\tTaubaté\tSP\t1200\t1\t99\t-23.02\t-45.55\t-23.03\t-45.56\n"),
       "linha 4: CEP inválido"},
      {file_with("Rua B\tCentro\tTaubaté\tSP\t12000-000\t99\t1\t-23.02\t-45.55\t-23.03\t-45.56\n"),
       "linha 4: faixa de números"},
      {file_with("Rua B\tCentro\tTaubaté\tSP\t12000-000\t1\t99\tx\t-45.55\t-23.03\t-45.56\n"),
       "linha 4: valor inválido na coluna start_latitude"},
      {file_with("Rua B\tCentro\tTaubaté\tSP\t12000-000\t1\t99\t-95\t-45.55\t-23.03\t-45.56\n"),
       "linha 4: coordenadas"},
      {file_with("\tCentro\tTaubaté\tSP\t12000-000\t1\t99\t-23.02\t-45.55\t-23.03\t-45.56\n"),
       "linha 4: rua, cidade e estado"},
      {file_with(""), "sem nenhuma rua"},
  };
  for (const Case& c : cases) {
    try {
      parse_gazetteer(c.text);
      // Reaching this line means the bad text was parsed without an error.
      ADD_FAILURE() << "accepted: " << c.message_part;
    } catch (const GazetteerFormatError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message_part), std::string::npos) << error.what();
    }
  }
}

TEST(GazetteerFile, WindowsLineEndingsAreRead) {
  const std::string text = std::string(kGazetteerHeader) +
                           "\r\nRua A\tCentro\tTaubaté\tSP\t12000-000\t1\t99\t-23.02\t-45.55\t"
                           "-23.03\t-45.56\r\n";
  // The trailing \r is removed, so the last column still reads as a number.
  EXPECT_EQ(parse_gazetteer(text).at(0).end.longitude, -45.56);
}

// The demo data shipped in the program: readable, and placed the way the demo relies on (the
// demo store is in Taubaté's centre, its fee bands reach 8 km).
TEST(EmbeddedGazetteer, DemoStreetsLieWhereTheDemoNeedsThem) {
  // The built-in demo text must parse without errors.
  const auto segments = parse_gazetteer(embedded_gazetteer_text());
  std::size_t taubate = 0;
  double farthest_in_taubate = 0;
  for (const StreetSegment& segment : segments) {
    if (segment.city != "Taubaté") continue;
    ++taubate;
    for (const money::Point p : {segment.start, segment.end}) {
      farthest_in_taubate = std::max(farthest_in_taubate, money::distance_meters(kStore, p));
    }
  }
  // At least 30 Taubaté segments, with every endpoint within 12 km of the store.
  EXPECT_GE(taubate, 30u);
  EXPECT_LT(farthest_in_taubate, 12'000);

  const Gazetteer gazetteer(segments);
  struct Place {
    std::string street;
    double min_meters;
    double max_meters;
  };
  // One street for each distance class that the preview cases in address_api_test rely on: inside
  // the bands, beyond the bands, far, and too far.
  const std::vector<Place> places = {
      {"Avenida Independência", 0, 5'000},
      {"Estrada Municipal do Pinhão", 8'000, 12'000},   // beyond the last fee band
      {"Rua Capitão Joaquim Pereira", 20'000, 30'000},  // far
      {"Avenida São João", 30'000, 60'000},             // too far
  };
  for (const Place& place : places) {
    const auto found = gazetteer.locate({place.street, "100", kStore});
    ASSERT_EQ(found.size(), 1u) << place.street;
    const double meters = money::distance_meters(kStore, found[0].point);
    EXPECT_GT(meters, place.min_meters) << place.street;
    EXPECT_LT(meters, place.max_meters) << place.street;
  }
}

}  // namespace
}  // namespace zumbra::geocoding
