// An iFood order's live details and cancellation requests through the real service: which orders
// they apply to, who may ask, and the refusals, for shift and held orders, on both engines.
#include "marketplace/sandbox_fixture.h"

namespace zumbra::marketplace_testing {
namespace {

using nlohmann::json;

// A well-formed cancellation request: the code is text, as the body reader requires, and the
// reason is within 255 characters.
const json kAsk = {{"cancellationCode", "501"}, {"reason", "Cliente desistiu"}};

// Reads a string field; nlohmann's at throws if the key is missing and get throws if it is not a
// string, which fails the test.
std::string text(const json& record, const char* key) {
  return record.at(key).get<std::string>();
}

// Opens a shift for the caller's store and returns its id; expect fails the test unless the answer
// is 201.
std::string open_shift(Caller& caller) {
  return caller.expect(201, caller.post("/shift/open")).at("id").get<std::string>();
}

TEST_P(MarketplaceApiTest, OnlyTheStoresIfoodOrdersHaveIfoodDetailsAndCancellations) {
  Caller cashier = service_->sign_in(0, "CASHIER");
  open_shift(cashier);
  SandboxPeer ifood = service_->sandbox(0);
  // With a shift open, a confirmed iFood order is placed in it and the sandbox's answer carries
  // orderId. An order sent before any shift is held and answers with id instead, as in the later
  // tests.
  const std::string ifood_order =
      ifood.send_order({{"ifoodOrderId", "pedido-1"}, {"confirmed", true}})
          .at("orderId")
          .get<std::string>();
  // A manual order of the same store: it exists but did not come from iFood.
  const std::string manual =
      cashier
          .expect(201, cashier.post("/order/manual",
                                    {{"streetName", "Rua das Palmeiras"}, {"streetNumber", "10"}}))
          .at("id")
          .get<std::string>();

  for (const std::string request : {"ifood-details", "cancellation-reasons"}) {
    EXPECT_EQ(
        cashier.refused(409, "NOT_IFOOD_ORDER", cashier.get("/order/" + manual + "/" + request)),
        "Este pedido não veio do iFood.");
    // A well-formed but unknown 32-hex id and an id that is not an id at all both get the same
    // 404, not a 400 for the bad form.
    EXPECT_EQ(cashier.refused(404, "ORDER_NOT_FOUND",
                              cashier.get("/order/0123456789abcdef0123456789abcdef/" + request)),
              "Pedido não encontrado.");
    cashier.refused(404, "ORDER_NOT_FOUND", cashier.get("/order/nao-e-um-id/" + request));
  }
  cashier.refused(409, "NOT_IFOOD_ORDER",
                  cashier.post("/order/" + manual + "/request-cancellation", kAsk));

  // Another store's iFood order is unknown to it; couriers are refused outright.
  Caller other = service_->sign_in(1, "OWNER");
  for (const std::string request : {"ifood-details", "cancellation-reasons"}) {
    // For another store the order answers 404 as if it did not exist, never 409 or 403, so its
    // existence does not show.
    other.refused(404, "ORDER_NOT_FOUND", other.get("/order/" + ifood_order + "/" + request));
  }
  other.refused(404, "ORDER_NOT_FOUND",
                other.post("/order/" + ifood_order + "/request-cancellation", kAsk));
  Caller courier = service_->sign_in(0, "MOTOBOY");
  // Couriers get 403 on all three routes even for their own store's order.
  courier.expect(403, courier.get("/order/" + ifood_order + "/ifood-details"));
  courier.expect(403, courier.get("/order/" + ifood_order + "/cancellation-reasons"));
  courier.expect(403, courier.post("/order/" + ifood_order + "/request-cancellation", kAsk));
}

TEST_P(MarketplaceApiTest, ACancelledOrderOffersNoReasonAndTakesNoRequest) {
  Caller cashier = service_->sign_in(0, "CASHIER");
  SandboxPeer ifood = service_->sandbox(0);
  // Sent before the shift opens, so this order is held; iFood then cancels it while it is still
  // held.
  const std::string held = text(ifood.send_order({{"ifoodOrderId", "em-espera"}}), "id");
  ifood.cancel("em-espera");
  open_shift(cashier);
  // The second order arrives confirmed after the shift opened, so it is a shift order, also
  // cancelled by iFood.
  const std::string order =
      text(ifood.send_order({{"ifoodOrderId", "no-turno"}, {"confirmed", true}}), "orderId");
  ifood.cancel("no-turno");

  // Nothing to ask iFood about: no reason, and a request is refused before iFood hears of it.
  EXPECT_EQ(cashier.expect(200, cashier.get("/order/" + order + "/cancellation-reasons")),
            json::array());
  // A cancelled held order also gets an empty list rather than a refusal.
  EXPECT_EQ(cashier.expect(200, cashier.get("/order/held/" + held + "/cancellation-reasons")),
            json::array());
  // The request, unlike the reasons, is refused with 409 ORDER_CANCELLED for both kinds of order.
  EXPECT_EQ(cashier.refused(409, "ORDER_CANCELLED",
                            cashier.post("/order/" + order + "/request-cancellation", kAsk)),
            "Este pedido já foi cancelado.");
  cashier.refused(409, "ORDER_CANCELLED",
                  cashier.post("/order/held/" + held + "/request-cancellation", kAsk));
}

TEST_P(MarketplaceApiTest, HeldOrderCancellationsAreForTheStoresHeldOrdersOnly) {
  Caller cashier = service_->sign_in(0, "CASHIER");
  SandboxPeer ifood = service_->sandbox(0);
  const std::string held = text(ifood.send_order({{"ifoodOrderId", "em-espera"}}), "id");
  Caller other = service_->sign_in(1, "CASHIER");
  // The other store's cashier uses the real held id, and this store's cashier an id that never
  // existed. Both see the same 404, so another store's held order looks unknown.
  for (Caller* caller : {&other, &cashier}) {
    const std::string id = caller == &other ? held : std::string("desconhecido");
    EXPECT_EQ(caller->refused(404, "HELD_ORDER_NOT_FOUND",
                              caller->get("/order/held/" + id + "/cancellation-reasons")),
              "Pedido em espera não encontrado.");
    caller->refused(404, "HELD_ORDER_NOT_FOUND",
                    caller->post("/order/held/" + id + "/request-cancellation", kAsk));
  }
  // Once placed in the shift it is no longer held: the shift order's requests apply.
  open_shift(cashier);
  // Confirming and dispatching moves the held order into the open shift; after that the held
  // routes no longer find it.
  ifood.confirm("em-espera");
  cashier.expect(200, cashier.post("/order/held/" + held + "/dispatch"));
  cashier.refused(404, "HELD_ORDER_NOT_FOUND",
                  cashier.get("/order/held/" + held + "/cancellation-reasons"));

  Caller courier = service_->sign_in(0, "MOTOBOY");
  // Couriers are refused with 403 on held orders as well.
  courier.expect(403, courier.get("/order/held/" + held + "/cancellation-reasons"));
  courier.expect(403, courier.post("/order/held/" + held + "/request-cancellation", kAsk));
}

TEST_P(MarketplaceApiTest, ACancellationRequestNeedsOneOfIfoodsReasons) {
  Caller cashier = service_->sign_in(0, "CASHIER");
  SandboxPeer ifood = service_->sandbox(0);
  const std::string held = text(ifood.send_order({{"ifoodOrderId", "em-espera"}}), "id");
  // An empty body, a code of only spaces and a numeric code all fail with the same sentence.
  for (const json& body :
       {json::object(), json({{"cancellationCode", "  "}}), json({{"cancellationCode", 501}})}) {
    EXPECT_EQ(cashier.refused(400, "INVALID_FIELD",
                              cashier.post("/order/held/" + held + "/request-cancellation", body)),
              "Escolha um dos motivos de cancelamento do iFood.")
        << body.dump();
  }
  // A 256-character reason is one past the 255 allowed.
  cashier.refused(400, "INVALID_FIELD",
                  cashier.post("/order/held/" + held + "/request-cancellation",
                               {{"cancellationCode", "501"}, {"reason", std::string(256, 'x')}}));
  // Nothing was recorded: the held order shows no request.
  const json list = cashier.expect(200, cashier.get("/order/held"));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_TRUE(list.at(0).at("cancellationRequestedAt").is_null());
}

}  // namespace
}  // namespace zumbra::marketplace_testing
