// Which address sources the service accepts at start.
#include <gtest/gtest.h>

#include "geocoding/geocoder_settings.h"

namespace zumbra::geocoding {
namespace {

TEST(GeocoderServerUrl, HttpsOrLoopbackHttpOnly) {
  struct Case {
    std::string url;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"https://nominatim.example.com", true},
      {"https://geo.example.com:8443/nominatim", true},
      {"http://127.0.0.1:8080", true},
      {"http://localhost:8080/", true},
      {"http://[::1]:8080", true},
      {"http://geo.example.com", false},        // clear text over a network
      {"http://127.0.0.1.example.com", false},  // looks like loopback, is not
      {"http://10.0.0.5:8080", false},
      {"https://user:secret@geo.example.com", false},
      {"https://geo.example.com/?q=x", false},
      {"ftp://geo.example.com", false},
      {"https://", false},
      {"geo.example.com", false},
  };
  for (const Case& c : cases) EXPECT_EQ(acceptable_server_url(c.url), c.accepted) << c.url;
}

TEST(GeocoderSettings, ChecksTheValuesTogether) {
  const GeocoderSettings gazetteer = geocoder_settings_from("gazetteer", "", "", "", 4000);
  EXPECT_EQ(gazetteer.kind, GeocoderKind::kGazetteer);
  EXPECT_TRUE(gazetteer.gazetteer_file.empty());
  EXPECT_TRUE(gazetteer.postal_code_url.empty());

  const GeocoderSettings remote =
      geocoder_settings_from("nominatim", "https://geo.example.com/nominatim/", "", "", 2500);
  EXPECT_EQ(remote.kind, GeocoderKind::kNominatim);
  EXPECT_EQ(remote.server_url, "https://geo.example.com/nominatim");
  EXPECT_EQ(remote.timeout.count(), 2500);

  // Any kind of street source may take its CEPs from another server.
  const GeocoderSettings with_cep_server =
      geocoder_settings_from("gazetteer", "", "", "https://cep.example.com/ws/", 4000);
  EXPECT_EQ(with_cep_server.kind, GeocoderKind::kGazetteer);
  EXPECT_EQ(with_cep_server.postal_code_url, "https://cep.example.com/ws");

  struct Refused {
    std::string kind;
    std::string url;
    std::string postal_code_url;
    std::string message_part;
  };
  const std::vector<Refused> refused = {
      {"google", "", "", "geocoder"},
      {"nominatim", "", "", "exige geocoder-url"},
      {"nominatim", "http://geo.example.com", "", "geocoder-url"},
      {"gazetteer", "", "http://cep.example.com/ws", "postal-code-url"},
      {"gazetteer", "", "https://cep.example.com/ws?token=x", "postal-code-url"},
  };
  for (const Refused& r : refused) {
    try {
      geocoder_settings_from(r.kind, r.url, "", r.postal_code_url, 4000);
      ADD_FAILURE() << "accepted " << r.kind << " " << r.url << " " << r.postal_code_url;
    } catch (const GeocoderSettingError& error) {
      EXPECT_NE(std::string(error.what()).find(r.message_part), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace zumbra::geocoding
