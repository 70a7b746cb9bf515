// Returning customers through the real service, on both engines: a known phone offers the
// address of the store's latest manual order for it, and nothing else ever answers.
#include <chrono>
#include <thread>

#include "marketplace/sandbox_fixture.h"

namespace zumbra::marketplace_testing {
namespace {

using nlohmann::json;

// The marketplace fixture's own suite has no cases in this program.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(MarketplaceApiTest);

// The empty subclass gives these cases a suite of their own, instantiated here once per engine
// (SQLite and PostgreSQL) and named by engine_label, while the fixture's own suite stays
// uninstantiated.
class CustomerLookupTest : public MarketplaceApiTest {};
INSTANTIATE_TEST_SUITE_P(Engines, CustomerLookupTest,
                         ::testing::Values(Engine::kSqlite, Engine::kPostgres), engine_label);

// Takes the phone as any JSON value, so cases can also send null or a number, and requires a 200
// before returning the parsed answer.
json lookup(Caller& caller, const json& phone) {
  return caller.expect(200, caller.post("/order/customer-lookup", {{"customerPhone", phone}}));
}

// The address is taken by value so the phone can be added without touching the shared constants; a
// created manual order must answer 201.
json manual_order(Caller& caller, const std::string& phone, json address) {
  address["customerPhone"] = phone;
  return caller.expect(201, caller.post("/order/manual", address));
}

// Orders are told apart by the millisecond they were entered: the next one starts after it.
void next_millisecond() {
  // Waits a full 2 ms rather than 1, so at least one whole millisecond boundary passes whatever
  // part of the current millisecond was left; yield keeps the spin from hogging the core.
  const auto start = std::chrono::system_clock::now();
  while (std::chrono::system_clock::now() - start < std::chrono::milliseconds(2)) {
    std::this_thread::yield();
  }
}

// No postalCode, complement or reference, and a customerName unlike the latest one, so an answer
// that mixed fields from both orders would show.
const json kFirstAddress = {{"streetName", "Rua das Palmeiras"},
                            {"streetNumber", "10"},
                            {"neighborhood", "Centro"},
                            {"customerName", "Maria Souza"}};

// Sets every address field and its own customerName, so the expected answer proves that all of it
// comes from the newest order.
const json kLatestAddress = {{"streetName", "Avenida Independência"},
                             {"streetNumber", "1250"},
                             {"neighborhood", "Independência"},
                             {"postalCode", "12031-001"},
                             {"complement", "Apto 12"},
                             {"reference", "Portão azul"},
                             {"customerName", "Maria S."}};

TEST_P(CustomerLookupTest, AKnownPhoneOffersTheLatestAddress) {
  Caller cashier = service_->sign_in(0, "CASHIER");
  cashier.expect(201, cashier.post("/shift/open"));
  // This number and the next one both key to the digits 12991234567, so only their entry times can
  // tell which is latest; the pause between them keeps those times apart.
  manual_order(cashier, "(12) 99123-4567", kFirstAddress);
  next_millisecond();
  manual_order(cashier, "12991234567", kLatestAddress);
  // A landline kept without its area code.
  manual_order(cashier, "3632-1000", {{"streetName", "Rua B"}, {"streetNumber", "2"}});

  // customerName sits beside the address, not inside it, and customerPhone is never echoed back.
  const json latest = {{"found", true},
                       {"customerName", "Maria S."},
                       {"address",
                        {{"streetName", "Avenida Independência"},
                         {"streetNumber", "1250"},
                         {"neighborhood", "Independência"},
                         {"postalCode", "12031-001"},
                         {"complement", "Apto 12"},
                         {"reference", "Portão azul"}}}};
  // The same number typed the ways people write it.
  for (const std::string typed :
       {"(12) 99123-4567", "+55 12 99123-4567", "991234567", " 12.99123.4567 "}) {
    // The digits typed here are 12991234567, 5512991234567, 991234567 and 12991234567: longer or
    // shorter than the stored digits, but each ends with them or is their end, and all share the
    // tail 91234567.
    EXPECT_EQ(lookup(cashier, typed), latest) << typed;
  }
  // Stored as 36321000 and looked up as 1236321000. The order had no name, so customerName is
  // null, and the address holds only the fields that were given, with no nulls for the rest.
  const json landline = lookup(cashier, "(12) 3632-1000");
  EXPECT_EQ(landline, (json{{"found", true},
                            {"customerName", nullptr},
                            {"address", {{"streetName", "Rua B"}, {"streetNumber", "2"}}}}));

  // Another area code is another number, even with the same last digits.
  EXPECT_EQ(lookup(cashier, "(11) 99123-4567"), (json{{"found", false}}));
  // A number no order of this store was entered with.
  EXPECT_EQ(lookup(cashier, "(12) 99999-0000"), (json{{"found", false}}));
}

TEST_P(CustomerLookupTest, TooFewDigitsFindNobody) {
  Caller cashier = service_->sign_in(0, "CASHIER");
  cashier.expect(201, cashier.post("/shift/open"));
  // Seven digits, too few to key, so this order can never be found.
  manual_order(cashier, "3632-100", kFirstAddress);  // seven digits
  // Too short, empty, not a number, or null: each one answers found false with a 200, not an
  // error.
  for (const json& typed :
       {json("3632-100"), json("3632100"), json(""), json("sem telefone"), json(nullptr)}) {
    EXPECT_EQ(lookup(cashier, typed), (json{{"found", false}})) << typed;
  }
  // A body with no customerPhone at all is treated like null.
  EXPECT_EQ(cashier.expect(200, cashier.post("/order/customer-lookup", json::object())),
            (json{{"found", false}}));
  // A phone sent as a JSON number is refused as a bad field, unlike a missing or null one.
  cashier.refused(400, "INVALID_FIELD",
                  cashier.post("/order/customer-lookup", {{"customerPhone", 12991234567}}));
}

TEST_P(CustomerLookupTest, OnlyTheStoresOwnManualOrdersAnswer) {
  Caller other_store = service_->sign_in(1, "CASHIER");
  other_store.expect(201, other_store.post("/shift/open"));
  // Store 1's manual order has the very phone that store 0 then receives through iFood.
  manual_order(other_store, "(12) 98888-7777", kLatestAddress);

  // An iFood order of this store, in its shift, with the same phone.
  Caller cashier = service_->sign_in(0, "CASHIER");
  // The shift id is needed to list the shift's orders below.
  const std::string shift_id =
      cashier.expect(201, cashier.post("/shift/open")).at("id").get<std::string>();
  SandboxPeer ifood = service_->sandbox(0);
  ifood.send_order({{"ifoodOrderId", "ifood-1"},
                    {"confirmed", true},
                    {"streetName", "Rua do iFood"},
                    {"streetNumber", "5"},
                    {"customerPhone", "(12) 98888-7777"}});
  // Checks that the iFood order really landed in the shift, so the found false below cannot come
  // from an order that never arrived.
  const json orders = cashier.expect(200, cashier.get("/order/shift/" + shift_id));
  ASSERT_EQ(orders.size(), 1u) << orders;
  EXPECT_EQ(orders[0].at("source"), "IFOOD");

  // Store 0 has only the iFood order with this phone, and store 1's manual order does not answer
  // for it.
  EXPECT_EQ(lookup(cashier, "(12) 98888-7777"), (json{{"found", false}}));
  // The same number is found for store 1, so the refusal above is not about the number.
  EXPECT_EQ(lookup(other_store, "(12) 98888-7777").at("found"), true);

  // Couriers do not search the store's customers.
  Caller courier = service_->sign_in(0, "MOTOBOY");
  // The status is read directly, because expect would want a success.
  EXPECT_EQ(courier.post("/order/customer-lookup", {{"customerPhone", "(12) 98888-7777"}}).status,
            403);
}

TEST_P(CustomerLookupTest, AStoreThatDoesNotRememberCustomersFindsNone) {
  Caller owner = service_->sign_in(0, "OWNER");
  // A store remembers customers by default.
  EXPECT_EQ(owner.expect(200, owner.get("/store/me")).at("rememberCustomers"), true);
  owner.expect(201, owner.post("/shift/open"));
  manual_order(owner, "(12) 99123-4567", kFirstAddress);
  EXPECT_EQ(lookup(owner, "(12) 99123-4567").at("found"), true);

  EXPECT_EQ(owner.expect(200, owner.patch("/store/me", {{"rememberCustomers", false}}))
                .at("rememberCustomers"),
            false);
  // A new cashier session shows that the setting holds for the whole store, not only for the
  // owner's session.
  Caller cashier = service_->sign_in(0, "CASHIER");
  // The order is still there, but while the setting is off the lookup answers as if it were
  // unknown.
  EXPECT_EQ(lookup(cashier, "(12) 99123-4567"), (json{{"found", false}}));
  // The other store keeps its own setting.
  Caller other_owner = service_->sign_in(1, "OWNER");
  EXPECT_EQ(other_owner.expect(200, other_owner.get("/store/me")).at("rememberCustomers"), true);

  owner.expect(200, owner.patch("/store/me", {{"rememberCustomers", true}}));
  // Turning the setting back on finds the same earlier order again, so switching it off did not
  // discard the order's key.
  EXPECT_EQ(lookup(cashier, "(12) 99123-4567").at("found"), true);
}

}  // namespace
}  // namespace zumbra::marketplace_testing
