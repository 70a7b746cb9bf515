// Input an attacker (or a broken client) sends: NUL and control characters in text, ids of the
// wrong shape, money written in ways no form writes it, files that only pretend to be photos.
// Both engines must answer alike and store nothing.
#include "dispatch/api_fixture.h"
#include "support/photo_fixtures.h"

namespace zumbra::dispatch_testing {
namespace {

using nlohmann::json;

// Appends a NUL and then one more character, so the text goes on past the NUL; code that stops at
// the first NUL would see only the original text.
std::string with_nul(const std::string& text) {
  return text + std::string(1, '\0') + "x";
}

// A well-formed id no record has.
const std::string kUnknownId(32, '0');

// Each body is a valid order except for one field, so INVALID_CHARACTERS can only come from that
// field; the empty list at the end shows that no refused request stored an order.
TEST_P(DispatchApiTest, TextWithNulOrControlCharactersIsRefusedAndNothingIsStored) {
  Api cashier = service_->sign_in(0, "CASHIER");
  const std::string shift_id = cashier.expect(201, cashier.post("/shift/open")).at("id");
  const json base = {{"streetName", "Rua A"}, {"streetNumber", "10"}};
  // Covers a lone NUL, an embedded NUL, low control characters, a line break and DEL in fields
  // that hold a single line.
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"streetName", std::string(1, '\0')}, {"streetName", with_nul("Rua A")},
      {"neighborhood", "Centro\x01"},       {"customerName", "Ana\nMaria"},
      {"customerName", "Ana\x1B[2J"},       {"complement", "Apto\x7F"},
  };
  for (const auto& [field, text] : refused) {
    json body = base;
    body[field] = text;
    const json answer = cashier.expect(400, cashier.post("/order/manual", body));
    // json(text).dump() prints the failing text escaped, so a failure report stays readable.
    EXPECT_EQ(answer.at("code"), "INVALID_CHARACTERS") << json(text).dump();
    // The message names the refused field.
    EXPECT_EQ(answer.at("message"), "O campo \"" + field + "\" contém caracteres não permitidos.");
  }
  EXPECT_TRUE(cashier.expect(200, cashier.get("/order/shift/" + shift_id)).empty());

  // Spaces and line breaks around a name are trimmed as before.
  json padded = base;
  // Spaces and a line break at the edges are trimmed, not refused; a line break inside the name is
  // refused.
  padded["customerName"] = "  Ana Maria\n";
  const json order = cashier.expect(201, cashier.post("/order/manual", padded));
  EXPECT_EQ(cashier.expect(200, cashier.get("/order/" + order.at("id").get<std::string>()))
                .at("customerName"),
            "Ana Maria");

  // A note keeps its lines and tabs, never a NUL.
  const std::string courier = cashier.expect(200, cashier.get("/motoboy/store"))[0].at("id");
  const std::string roster = "/shift/" + shift_id + "/motoboy";
  // A daily rate of 0 is accepted.
  cashier.expect(201, cashier.post(roster, {{"motoboyId", courier}, {"dailyRate", 0}}));
  const std::string adjustments = roster + "/" + courier + "/adjustments";
  // Line breaks and tabs inside a note are kept, unlike in name fields.
  cashier.expect(201, cashier.post(adjustments, {{"amount", 5}, {"note", "Gorjeta\n\tmesa 4"}}));
  for (const std::string& note : {with_nul("Vale"), std::string("Vale\x01")}) {
    EXPECT_EQ(
        cashier.expect(400, cashier.post(adjustments, {{"amount", 5}, {"note", note}})).at("code"),
        "INVALID_CHARACTERS");
  }
  // Only the first adjustment was stored; both refused notes left nothing behind.
  const json kept = cashier.expect(200, cashier.get("/shift/" + shift_id + "/adjustments"));
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].at("note"), "Gorjeta\n\tmesa 4");
}

TEST_P(DispatchApiTest, IdsOfAnotherShapeAreUnknownAndNulSuffixedIdsAreRefused) {
  Api cashier = service_->sign_in(0, "CASHIER");
  const std::string shift_id = cashier.expect(201, cashier.post("/shift/open")).at("id");
  const std::string courier = cashier.expect(200, cashier.get("/motoboy/store"))[0].at("id");
  const std::string order_id =
      cashier
          .expect(201,
                  cashier.post("/order/manual", {{"streetName", "Rua A"}, {"streetNumber", "1"}}))
          .at("id");

  // An id with a NUL behind it is not the id before the NUL, on either engine.
  const std::string roster = "/shift/" + shift_id + "/motoboy";
  // A courier id followed by a NUL is refused outright instead of matching the real courier.
  EXPECT_EQ(
      cashier.expect(400, cashier.post(roster, {{"motoboyId", with_nul(courier)}})).at("code"),
      "INVALID_CHARACTERS");
  // Even the extra field x, which the route does not use, is checked: a NUL in any string of the
  // body is refused.
  EXPECT_EQ(cashier
                .expect(400, cashier.patch("/order/" + order_id + "/fee",
                                           {{"deliveryFee", 5}, {"x", with_nul(order_id)}}))
                .at("code"),
            "INVALID_CHARACTERS");
  // The refused roster request added no courier to the roster.
  EXPECT_TRUE(cashier.expect(200, cashier.get("/shift/" + shift_id + "/motoboys")).empty());

  // The upper-cased id is not found, so id lookup is case-sensitive.
  std::string upper = order_id;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Every malformed id gets exactly the answer of a well-formed unknown one.
  for (const std::string& bad :
       {std::string("abc"), upper, order_id + "0", std::string("1%27%20OR%20%271%27%3D%271")}) {
    // Each request puts the id in a different place, either the path or a body field, so every
    // route must validate ids in the same way.
    const std::vector<
        std::pair<std::string, std::function<testing::ClientResponse(const std::string&)>>>
        requests = {
            {"GET /order/{id}", [&](const std::string& id) { return cashier.get("/order/" + id); }},
            {"PATCH /order/{id}/fee",
             [&](const std::string& id) {
               return cashier.patch("/order/" + id + "/fee", {{"deliveryFee", 5}});
             }},
            {"GET /shift/{id}/motoboys",
             [&](const std::string& id) { return cashier.get("/shift/" + id + "/motoboys"); }},
            {"POST /shift/{id}/motoboy {motoboyId}",
             [&](const std::string& id) {
               return cashier.post(roster, {{"motoboyId", id}});
             }},
            {"POST /route {orderIds}",
             [&](const std::string& id) {
               return cashier.post("/route", {{"shiftId", shift_id}, {"orderIds", {id}}});
             }},
            {"DELETE /order/group/{id}",
             [&](const std::string& id) { return cashier.del("/order/group/" + id); }},
            {"PATCH /route/{id}/dispatch",
             [&](const std::string& id) { return cashier.patch("/route/" + id + "/dispatch"); }},
        };
    for (const auto& [label, send] : requests) {
      // kUnknownId is well formed but matches no record. Comparing status and body with it means a
      // malformed id cannot be told apart from an id that does not exist.
      const testing::ClientResponse unknown = send(kUnknownId);
      const testing::ClientResponse malformed = send(bad);
      EXPECT_EQ(malformed.status, unknown.status) << label << " " << bad;
      EXPECT_EQ(malformed.body, unknown.body) << label << " " << bad;
    }
  }
  // The upper-cased id answers ORDER_NOT_FOUND.
  EXPECT_EQ(cashier.expect(404, cashier.get("/order/" + upper)).at("code"), "ORDER_NOT_FOUND");
}

TEST_P(DispatchApiTest, MoneyTextsAreOnlyPlainDecimals) {
  Api cashier = service_->sign_in(0, "CASHIER");
  cashier.expect(201, cashier.post("/shift/open"));
  const std::string order_path =
      "/order/" + cashier
                      .expect(201, cashier.post("/order/manual",
                                                {{"streetName", "Rua A"}, {"streetNumber", "1"}}))
                      .at("id")
                      .get<std::string>();
  // Hex, exponent, leading space, missing digits on either side of the point, three decimals and a
  // comma separator are each refused, and the fee stays null after every attempt.
  for (const std::string text : {"0x10", "0x1p3", " 9.5", "1e3", "9.", ".5", "9.505", "9,50"}) {
    const json answer =
        cashier.expect(400, cashier.patch(order_path + "/fee", {{"deliveryFee", text}}));
    EXPECT_EQ(answer.at("code"), "INVALID_AMOUNT") << text;
    EXPECT_TRUE(cashier.expect(200, cashier.get(order_path)).at("deliveryFee").is_null()) << text;
  }
  // A plain decimal string is accepted and stored as a number.
  cashier.expect(204, cashier.patch(order_path + "/fee", {{"deliveryFee", "9.5"}}));
  EXPECT_EQ(cashier.expect(200, cashier.get(order_path)).at("deliveryFee"), 9.5);
  // A JSON number with two decimals is accepted too.
  cashier.expect(204, cashier.patch(order_path + "/fee", {{"deliveryFee", 7.25}}));
  EXPECT_EQ(cashier.expect(200, cashier.get(order_path)).at("deliveryFee"), 7.25);
}

TEST_P(DispatchApiTest, PhotosMustParseAsImagesAndAreNeverSniffed) {
  Api cashier = service_->sign_in(0, "CASHIER");
  const std::string shift_id = cashier.expect(201, cashier.post("/shift/open")).at("id");
  const std::string courier_id = cashier.expect(200, cashier.get("/motoboy/store"))[0].at("id");
  cashier.expect(201, cashier.post("/shift/" + shift_id + "/motoboy", {{"motoboyId", courier_id}}));
  const std::string order_id =
      cashier
          .expect(201, cashier.post(
                           "/order/manual",
                           {{"streetName", "Rua A"}, {"streetNumber", "1"}, {"deliveryFee", 6}}))
          .at("id");
  // The route is dispatched so the order is out and can take a photo.
  const std::string route_id = cashier
                                   .expect(201, cashier.post("/route", {{"shiftId", shift_id},
                                                                        {"orderIds", {order_id}},
                                                                        {"motoboyId", courier_id}}))
                                   .at("id");
  Api courier = service_->sign_in(0, "MOTOBOY", 0);
  courier.expect(204, courier.post("/courier/routes/" + route_id + "/dispatch"));

  const std::string upload = "/courier/orders/" + order_id + "/delivery-photo";
  const std::string jpeg = testing::photo_fixture("photo.jpg");
  // Three fakes: bytes too short to be an image, a short header followed by markup, and the real
  // fixture cut before its frame header; each is refused.
  for (const std::string& fake : {std::string("\xFF\xD8\xFF", 3),
                                  std::string("\xFF\xD8\xFF\xE0", 4) +
                                      "<html><script>alert(1)</script>" + std::string(400, ' '),
                                  jpeg.substr(0, 150)}) {  // cut before its frame header
    EXPECT_EQ(courier.expect(400, courier.put_raw(upload, fake, "image/jpeg")).at("code"),
              "PHOTO_NOT_IMAGE");
  }
  // The refused uploads stored no photo.
  EXPECT_EQ(cashier.expect(404, cashier.get("/order/" + order_id + "/delivery-photo")).at("code"),
            "PHOTO_GONE");

  // The upload is declared as image/png but holds JPEG bytes; it is accepted, and the photo is
  // served as image/jpeg, so the served type follows the content rather than the declared header.
  EXPECT_EQ(courier.put_raw(upload, jpeg, "image/png").status, 204);
  const testing::ClientResponse photo = cashier.get("/order/" + order_id + "/delivery-photo");
  EXPECT_EQ(photo.status, 200);
  EXPECT_EQ(photo.body, jpeg);
  EXPECT_EQ(photo.header("content-type"), "image/jpeg");
  // The photo response carries nosniff.
  EXPECT_EQ(photo.header("x-content-type-options"), "nosniff");
  // Every other answer carries it too.
  EXPECT_EQ(cashier.get("/order/" + kUnknownId).header("x-content-type-options"), "nosniff");
}

}  // namespace
}  // namespace zumbra::dispatch_testing
