// Requests to a Nominatim-compatible server and the reading of its answers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "geocoding/nominatim_reply.h"
#include "geocoding/nominatim_request.h"

namespace zumbra::geocoding {
namespace {

using nlohmann::json;

TEST(NominatimRequest, TypedTextStaysInsideItsParameter) {
  EXPECT_EQ(url_encode("Rua A&limit=50#x"), "Rua%20A%26limit%3D50%23x");
  EXPECT_EQ(url_encode("Independência/../1"), "Independ%C3%AAncia%2F..%2F1");
  EXPECT_EQ(url_encode("az-AZ_09.~"), "az-AZ_09.~");

  const std::string url =
      address_search_url("https://geo.example.com", {"Rua A&q=x", "12", money::Point{-23, -45.5}});
  EXPECT_EQ(url,
            "https://geo.example.com/search?format=jsonv2&addressdetails=1&limit=5&country=br"
            "&street=12%20Rua%20A%26q%3Dx&viewbox=-45.95000%2C-22.55000%2C-45.05000%2C-23.45000"
            "&bounded=1");
  EXPECT_EQ(postal_code_search_url("https://geo.example.com", "12020270"),
            "https://geo.example.com/search?format=jsonv2&addressdetails=1&limit=5&country=br"
            "&postalcode=12020-270");
  // Without the store's position the search is not bounded.
  EXPECT_EQ(street_search_url("https://geo.example.com", "indep", std::nullopt),
            "https://geo.example.com/search?format=jsonv2&addressdetails=1&limit=10"
            "&countrycodes=br&q=indep");
}

json place(const std::string& road, const std::string& city, json extra = json::object()) {
  json result = {{"lat", "-23.0365"},
                 {"lon", "-45.5446"},
                 {"category", "highway"},
                 {"display_name", road + ", " + city + ", São Paulo, Brasil"},
                 {"address", {{"road", road}, {"city", city}}}};
  for (auto& [key, value] : extra.items()) {
    if (key == "address") {
      result["address"].update(value);
    } else {
      result[key] = value;
    }
  }
  return result;
}

TEST(NominatimReply, CandidatesWithTheirPartsAndPartialFlag) {
  const json body = json::array(
      {place("Avenida Independência", "Taubaté",
             {{"address",
               {{"house_number", "1250"}, {"suburb", "Independência"}, {"postcode", "12031001"}}}}),
       // The same place twice (two ways of one road) counts once.
       place("Avenida Independência", "Taubaté",
             {{"address",
               {{"house_number", "1250"}, {"suburb", "Independência"}, {"postcode", "12031001"}}}}),
       place("Rua Independência", "Pindamonhangaba",
             {{"lat", -22.92}, {"lon", -45.46}, {"display_name", "Rua Independência, Pinda"}}),
       place("Sem posição", "Taubaté", {{"lat", "x"}, {"display_name", "Sem posição"}})});
  const auto found = candidates_from_reply(body.dump(), {"Av. Independência", "1250", {}});
  ASSERT_EQ(found.size(), 2u);
  EXPECT_FALSE(found[0].partial_match);
  EXPECT_NEAR(found[0].point.latitude, -23.0365, 1e-9);
  EXPECT_EQ(found[0].parts.street_name, "Avenida Independência");
  EXPECT_EQ(found[0].parts.street_number, "1250");
  EXPECT_EQ(found[0].parts.neighborhood, "Independência");
  EXPECT_EQ(found[0].parts.postal_code, "12031-001");
  // Another kind of street, and no house number found: partial.
  EXPECT_TRUE(found[1].partial_match);
  EXPECT_NEAR(found[1].point.longitude, -45.46, 1e-9);
  EXPECT_FALSE(found[1].parts.street_number);
}

TEST(NominatimReply, PostalCodeNamesOneStreetOrNone) {
  const auto lookup = [](const json& body) { return postal_code_from_reply(body.dump()); };
  const auto found = lookup(json::array(
      {place("Rua Anísio Ortiz Monteiro", "Taubaté", {{"address", {{"suburb", "Centro"}}}}),
       place("Rua Anísio Ortiz Monteiro", "Taubaté")}));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->street_name, "Rua Anísio Ortiz Monteiro");
  EXPECT_EQ(found->neighborhood, "Centro");
  // A general CEP: the town's centroid without a road, or several roads.
  EXPECT_FALSE(lookup(json::array({{{"lat", "-23.26"},
                                    {"lon", "-45.54"},
                                    {"category", "place"},
                                    {"address", {{"postcode", "12170-000"}}}}})));
  EXPECT_FALSE(lookup(json::array({place("Rua A", "Tremembé"), place("Rua B", "Tremembé")})));
  EXPECT_FALSE(lookup(json::array()));
}

TEST(NominatimReply, SuggestionsAreDistinctRoads) {
  const auto found =
      suggestions_from_reply(json::array({place("Avenida Independência", "Taubaté"),
                                          place("Avenida Independência", "Taubaté"),
                                          place("Rua Independência", "Pindamonhangaba"),
                                          {{"category", "place"}, {"name", "Independência"}}})
                                 .dump());
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[1].name, "Rua Independência");
  EXPECT_EQ(found[1].city, "Pindamonhangaba");
}

TEST(NominatimReply, AnswerThatIsNotAListMeansTheServerFailed) {
  for (const std::string body : {"<html>erro</html>", "{\"error\":\"x\"}", ""}) {
    EXPECT_THROW(suggestions_from_reply(body), GeocoderUnavailable) << body;
    EXPECT_THROW(postal_code_from_reply(body), GeocoderUnavailable) << body;
    EXPECT_THROW(candidates_from_reply(body, {"Rua A", "1", {}}), GeocoderUnavailable) << body;
  }
}

}  // namespace
}  // namespace zumbra::geocoding
