// What the console gets for each place found: distance, fee, warning, CEP check, default choice.
#include <gtest/gtest.h>

#include "geocoding/address_preview.h"
#include "records/location_token.h"

namespace zumbra::geocoding {
namespace {

using nlohmann::json;

// This store position is shared by demo_store and candidate_at, so every candidate's distance is
// measured from it.
constexpr double kStoreLat = -23.0262;
constexpr double kStoreLon = -45.5553;
// About 111 m per thousandth of a degree of latitude.
constexpr double kOneKmNorth = 1.0 / 111.195;

// Three bands, read by the tests as a metre limit and a fee in cents: 1 km costs 600, 4 km costs
// 800, 7.9 km costs 1200, and 8.2 km has no fee.
stores::Store demo_store() {
  stores::Store store;
  store.latitude = kStoreLat;
  store.longitude = kStoreLon;
  store.delivery_ranges = {{3000, 600}, {5000, 800}, {8000, 1200}};
  return store;
}

// Moves north only, along the store's longitude, so the distance to the store is close to km_north
// kilometres; the CEP defaults to the demo avenue's.
Candidate candidate_at(double km_north, std::optional<std::string> postal_code = "12031-001") {
  Candidate c;
  c.formatted_address = "Avenida Independência, 1250 - Independência, Taubaté - SP";
  c.point = {kStoreLat + km_north * kOneKmNorth, kStoreLon};
  c.parts.street_name = "Avenida Independência";
  c.parts.postal_code = std::move(postal_code);
  return c;
}

TEST(DistanceWarning, FarAbove20KmTooFarAbove30Km) {
  struct Case {
    double meters;
    DistanceWarning expected;
  };
  // Exactly 20,000 m is still none and exactly 30,000 m is still far, so each threshold is only
  // passed above its value.
  const std::vector<Case> cases = {{0, DistanceWarning::kNone},
                                   {20'000, DistanceWarning::kNone},
                                   {20'001, DistanceWarning::kFar},
                                   {30'000, DistanceWarning::kFar},
                                   {30'001, DistanceWarning::kTooFar}};
  for (const Case& c : cases) EXPECT_EQ(distance_warning(c.meters), c.expected) << c.meters;
}

TEST(WeighCandidates, FeeFromTheBandsAndNoneBeyondThem) {
  struct Case {
    double km;
    std::optional<std::int64_t> fee_cents;
    DistanceWarning warning;
  };
  const std::vector<Case> cases = {
      {1.0, 600, DistanceWarning::kNone},        {4.0, 800, DistanceWarning::kNone},
      {7.9, 1200, DistanceWarning::kNone},       {8.2, std::nullopt, DistanceWarning::kNone},
      {25, std::nullopt, DistanceWarning::kFar}, {40, std::nullopt, DistanceWarning::kTooFar},
  };
  for (const Case& c : cases) {
    const auto options = weigh_candidates({candidate_at(c.km)}, demo_store(), std::nullopt);
    ASSERT_EQ(options.size(), 1u);
    // A 5 m tolerance covers the flat conversion from kilometres to degrees.
    EXPECT_NEAR(*options[0].meters, c.km * 1000, 5) << c.km;
    EXPECT_EQ(options[0].fee_cents, c.fee_cents) << c.km;
    EXPECT_EQ(options[0].warning, c.warning) << c.km;
  }
}

TEST(WeighCandidates, StoreWithoutPositionGivesNoDistanceNorFee) {
  stores::Store store = demo_store();
  // Clearing only the latitude is enough to drop both the distance and the fee.
  store.latitude.reset();
  const auto options = weigh_candidates({candidate_at(40)}, store, std::nullopt);
  EXPECT_FALSE(options[0].meters);
  EXPECT_FALSE(options[0].fee_cents);
  // Without a distance there is no warning, even for a place 40 km away.
  EXPECT_EQ(options[0].warning, DistanceWarning::kNone);
}

TEST(WeighCandidates, TypedPostalCodeIsComparedByItsDigits) {
  struct Case {
    std::optional<std::string> typed;
    std::optional<std::string> found;
    bool mismatch;
  };
  // Only digits are compared, so a hyphen makes no difference. Without a typed CEP, or without a
  // CEP on the place, there is no mismatch.
  const std::vector<Case> cases = {
      {std::nullopt, "12031-001", false},  // nothing typed
      {"12031-001", "12031-001", false},
      {"12031001", "12031-001", false},
      {"12020-270", "12031-001", true},
      {"1203", "12031-001", true},         // a CEP cut short is not this one
      {"12020-270", std::nullopt, false},  // a place without CEP cannot contradict it
  };
  for (const Case& c : cases) {
    const auto options = weigh_candidates({candidate_at(1, c.found)}, demo_store(), c.typed);
    EXPECT_EQ(options[0].postal_code_mismatch, c.mismatch)
        << c.typed.value_or("-") << " / " << c.found.value_or("-");
  }
}

TEST(DefaultOption, OnlyWhenNothingIsLeftToChoose) {
  const auto weigh = [](std::vector<Candidate> candidates, std::optional<std::string> typed) {
    return weigh_candidates(candidates, demo_store(), typed);
  };
  // One place, close by: taken.
  EXPECT_EQ(default_option(weigh({candidate_at(1)}, std::nullopt), false), 0u);
  // Two places and no CEP: the operator chooses.
  EXPECT_EQ(
      default_option(weigh({candidate_at(1), candidate_at(2, "12400-240")}, std::nullopt), false),
      std::nullopt);
  // The typed CEP singles one out.
  EXPECT_EQ(
      default_option(weigh({candidate_at(1), candidate_at(2, "12400-240")}, "12400-240"), true),
      1u);
  // A CEP matching both, or neither, leaves the choice open.
  EXPECT_EQ(default_option(weigh({candidate_at(1), candidate_at(2)}, "12031-001"), true),
            std::nullopt);
  EXPECT_EQ(default_option(weigh({candidate_at(1), candidate_at(2)}, "99999-999"), true),
            std::nullopt);
  // A lone place whose CEP differs is still the one found; the console shows the mismatch.
  EXPECT_EQ(default_option(weigh({candidate_at(1)}, "99999-999"), true), 0u);
  // A place more than 20 km away is probably wrong and never taken without asking.
  EXPECT_EQ(default_option(weigh({candidate_at(25)}, std::nullopt), false), std::nullopt);
  EXPECT_EQ(default_option(weigh({candidate_at(40)}, std::nullopt), false), std::nullopt);
  // Both places carry 12031-001, but the one at 40 km is not counted, which leaves index 0.
  EXPECT_EQ(default_option(weigh({candidate_at(1), candidate_at(40)}, "12031-001"), true), 0u);
  // No options give no default.
  EXPECT_EQ(default_option({}, false), std::nullopt);
}

TEST(PreviewReply, CarriesTokensForThePlacesThatMayBeChosen) {
  const std::string key = records::location_token_key("signing-key");
  // The typed CEP differs from every candidate's, so all three are flagged as mismatches, and no
  // default is passed to the reply.
  const auto options = weigh_candidates({candidate_at(1.26), candidate_at(25), candidate_at(40)},
                                        demo_store(), "12020-270");
  const json reply = preview_reply(options, std::nullopt, key);
  ASSERT_EQ(reply.at("options").size(), 3u);
  EXPECT_TRUE(reply.at("defaultOption").is_null());

  const json& near = reply["options"][0];
  const auto point = records::read_location_token(near.at("token").get<std::string>(), key);
  ASSERT_TRUE(point);
  EXPECT_NEAR(point->latitude, options[0].candidate.point.latitude, 1e-7);
  // 1.26 km is rounded to one decimal, giving 1.3.
  EXPECT_EQ(near.at("distanceKm"), 1.3);  // tenths of a kilometre
  // The 600-cent band appears as 6.
  EXPECT_EQ(near.at("deliveryFee"), 6);
  EXPECT_TRUE(near.at("warning").is_null());
  EXPECT_EQ(near.at("postalCodeMismatch"), true);
  EXPECT_EQ(near.at("partialMatch"), false);
  // parsed lists only the parts the candidate has: here the street name and the CEP.
  EXPECT_EQ(near.at("parsed"),
            (json{{"streetName", "Avenida Independência"}, {"postalCode", "12031-001"}}));
  EXPECT_EQ(near.at("formattedAddress"),
            "Avenida Independência, 1250 - Independência, Taubaté - SP");

  EXPECT_EQ(reply["options"][1].at("warning"), "far");
  EXPECT_TRUE(reply["options"][1].at("token").is_string());
  EXPECT_TRUE(reply["options"][1].at("deliveryFee").is_null());
  EXPECT_EQ(reply["options"][2].at("warning"), "tooFar");
  // A far place keeps its token but has no fee; a place too far away gets no token, so it cannot
  // be ordered.
  EXPECT_TRUE(reply["options"][2].at("token").is_null());

  // An empty option list still gives both keys, with a null default.
  EXPECT_EQ(preview_reply({}, std::nullopt, key),
            (json{{"options", json::array()}, {"defaultOption", nullptr}}));
  EXPECT_EQ(preview_reply(options, 0, key).at("defaultOption"), 0);
}

}  // namespace
}  // namespace zumbra::geocoding
