// What tests and demos may send to the sandbox marketplace, and the sentence for what is wrong.
#include <gtest/gtest.h>

#include "http/api_error.h"
#include "marketplace/sandbox/request_bodies.h"

namespace zumbra::marketplace::sandbox {
namespace {

using nlohmann::json;

// Runs read and returns "code: message" from the ApiError it throws, after checking its status is
// 400. It returns "accepted" when nothing is thrown; any other exception escapes and fails the
// test.
template <class Read>
std::string refusal(Read read) {
  try {
    read();
  } catch (const http::ApiError& error) {
    EXPECT_EQ(error.status(), 400);
    return error.code() + ": " + error.message();
  }
  return "accepted";
}

// An empty body yields a linked, authorised store with state OK, no name, no delay, no explicit
// operations and an empty registration object.
TEST(SandboxMerchantBody, DefaultsToALinkedAuthorisedStoreThatSells) {
  const auto input = read_merchant_body(json::object());
  EXPECT_EQ(input.name, std::nullopt);
  EXPECT_TRUE(input.authorised);
  EXPECT_TRUE(input.link);
  EXPECT_EQ(input.visibility_delay_ms, 0);
  EXPECT_EQ(input.setup.state, StoreState::kOk);
  EXPECT_FALSE(input.setup.state_unknown);
  EXPECT_FALSE(input.setup.operations);
  EXPECT_EQ(input.registration, json::object());
}

TEST(SandboxMerchantBody, ReadsEveryPart) {
  // The name is trimmed, and visibilityDelaySeconds 90 becomes 90'000 ms. An operation without a
  // sales channel gets "ifood-app". Registration keeps only the fields it knows: "extra" is
  // dropped while name, corporateName and address survive.
  const auto input = read_merchant_body(json::parse(R"({
    "name": " Loja Centro ", "ifoodName": "Pizzaria Centro", "authorised": false, "link": false,
    "visibilityDelaySeconds": 90, "state": "ERROR", "message": "Loja com pendências",
    "subtitle": "Veja o portal",
    "validations": [{"state": "ERROR", "message": "Conta bancária", "subtitle": "Cadastre"}],
    "operations": [{"operation": "delivery", "available": false, "state": "ERROR",
                    "message": "Suspensa"}],
    "registration": {"name": "Pizzaria Centro", "corporateName": "Centro LTDA", "extra": 1,
                     "address": {"street": "Rua A", "number": "10", "city": "Taubaté"}}})"));
  EXPECT_EQ(input.name, "Loja Centro");
  EXPECT_EQ(input.ifood_name, "Pizzaria Centro");
  EXPECT_FALSE(input.authorised);
  EXPECT_FALSE(input.link);
  EXPECT_EQ(input.visibility_delay_ms, 90'000);
  EXPECT_EQ(input.setup.state, StoreState::kError);
  EXPECT_EQ(input.setup.message, "Loja com pendências");
  EXPECT_EQ(input.setup.subtitle, "Veja o portal");
  ASSERT_EQ(input.setup.validations.size(), 1u);
  EXPECT_EQ(input.setup.validations[0].subtitle, "Cadastre");
  ASSERT_TRUE(input.setup.operations);
  ASSERT_EQ(input.setup.operations->size(), 1u);
  EXPECT_EQ((*input.setup.operations)[0].sales_channel, "ifood-app");
  EXPECT_EQ((*input.setup.operations)[0].available, false);
  EXPECT_EQ(input.registration, json::parse(R"({"name": "Pizzaria Centro",
      "corporateName": "Centro LTDA",
      "address": {"street": "Rua A", "number": "10", "city": "Taubaté"}})"));
}

// open is the short form of state: true gives OK, false gives CLOSED, and null gives CLOSED marked
// unknown.
TEST(SandboxMerchantBody, OpenIsTheShortFormOfTheState) {
  struct Case {
    json open;
    StoreState state;
    bool unknown;
  };
  for (const Case& c : {Case{true, StoreState::kOk, false}, Case{false, StoreState::kClosed, false},
                        Case{nullptr, StoreState::kClosed, true}}) {
    SCOPED_TRACE(c.open.dump());
    const auto input = read_merchant_body({{"open", c.open}});
    EXPECT_EQ(input.setup.state, c.state);
    EXPECT_EQ(input.setup.state_unknown, c.unknown);
  }
}

TEST(SandboxMerchantBody, RefusesWhatItCannotRead) {
  struct Case {
    const char* body;
    const char* refusal;
  };
  // Every refusal is INVALID_FIELD with a Portuguese sentence naming the field. state and open may
  // not both be given. The delay must be a whole number of seconds from 0 to 3600, so 3601 and 1.5
  // both fail. An address inside registration must also be an object.
  const std::vector<Case> cases = {
      {R"({"state": "OK", "open": true})",
       "INVALID_FIELD: Informe \"state\" ou \"open\", não os dois."},
      {R"({"state": "ABERTA"})",
       "INVALID_FIELD: O campo \"state\" deve ser OK, WARNING, CLOSED ou ERROR."},
      {R"({"open": "sim"})", "INVALID_FIELD: O campo \"open\" deve ser verdadeiro ou falso."},
      {R"({"validations": {"state": "ERROR"}})",
       "INVALID_FIELD: O campo \"validations\" deve ser uma lista de objetos."},
      {R"({"operations": [{"available": true}]})",
       "INVALID_FIELD: Cada operação precisa do campo \"operation\"."},
      {R"({"visibilityDelaySeconds": 3601})",
       "INVALID_FIELD: O campo \"visibilityDelaySeconds\" deve ser um número inteiro de 0 a 3600."},
      {R"({"visibilityDelaySeconds": 1.5})",
       "INVALID_FIELD: O campo \"visibilityDelaySeconds\" deve ser um número inteiro de 0 a 3600."},
      {R"({"registration": "Pizzaria"})",
       "INVALID_FIELD: O campo \"registration\" deve ser um objeto."},
      {R"({"registration": {"address": []}})",
       "INVALID_FIELD: O campo \"address\" deve ser um objeto."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(refusal([&] { read_merchant_body(json::parse(c.body)); }), c.refusal) << c.body;
  }
}

// times defaults to 1 when absent. The operation and code must be names the sandbox knows, such as
// a link failure code, and each refusal names the field at fault.
TEST(SandboxFaultBody, ReadsAFaultAndRefusesUnknownNames) {
  const auto input = read_fault_body({{"operation", "interruptions"},
                                      {"code", "IFOOD_RATE_LIMITED"},
                                      {"times", 3},
                                      {"retryAfterSeconds", 20}});
  EXPECT_EQ(input.operation, FaultOperation::kInterruptions);
  EXPECT_EQ(input.fault.code, "IFOOD_RATE_LIMITED");
  EXPECT_EQ(input.fault.times, 3);
  EXPECT_EQ(input.fault.retry_after_seconds, 20);
  EXPECT_EQ(read_fault_body({{"operation", "any"}, {"code", "IFOOD_UNAVAILABLE"}}).fault.times, 1);

  EXPECT_NE(refusal([] {
              read_fault_body({{"operation", "pedidos"}, {"code", "IFOOD_UNAVAILABLE"}});
            }).find("\"operation\""),
            std::string::npos);
  EXPECT_NE(refusal([] {
              read_fault_body({{"operation", "any"}, {"code", "TIMEOUT"}});
            }).find("\"code\""),
            std::string::npos);
  // Zero takes back what is left of the fault.
  EXPECT_EQ(read_fault_body({{"operation", "any"}, {"code", "IFOOD_UNAVAILABLE"}, {"times", 0}})
                .fault.times,
            0);
  // Negative counts are refused, and so is 101, while 0 and 3 pass.
  EXPECT_NE(refusal([] {
              read_fault_body({{"operation", "any"}, {"code", "IFOOD_UNAVAILABLE"}, {"times", -1}});
            }).find("\"times\""),
            std::string::npos);
  EXPECT_NE(
      refusal([] {
        read_fault_body({{"operation", "any"}, {"code", "IFOOD_UNAVAILABLE"}, {"times", 101}});
      }).find("\"times\""),
      std::string::npos);
}

// Each shift is a day with start and end in HH:MM, and an empty list is a valid, empty week. An
// end of 00:00 is accepted after an 18:00 start, but 22:00 to 02:00 is refused. Two shifts on one
// day may not overlap, and MONDAY is accepted where SEGUNDA is not. A missing shifts field, or one
// that is not a list, is refused.
TEST(SandboxHoursBody, ReadsAWeekAndRefusesOverlapsAndBadTimes) {
  const auto week = read_hours_body(json::parse(R"({"shifts": [
      {"dayOfWeek": "MONDAY", "start": "11:00", "end": "15:00"},
      {"dayOfWeek": "MONDAY", "start": "18:00", "end": "00:00"}]})"));
  ASSERT_EQ(week.size(), 2u);
  EXPECT_EQ(week[1], (ifood::HoursInterval{"MONDAY", "18:00", "00:00"}));
  EXPECT_TRUE(read_hours_body({{"shifts", json::array()}}).empty());

  for (const char* body : {
           R"({})",
           R"({"shifts": {}})",
           R"({"shifts": [{"dayOfWeek": "MONDAY", "start": "11:00", "end": "15:00"},
                          {"dayOfWeek": "MONDAY", "start": "14:00", "end": "16:00"}]})",
           R"({"shifts": [{"dayOfWeek": "SEGUNDA", "start": "11:00", "end": "15:00"}]})",
           R"({"shifts": [{"dayOfWeek": "MONDAY", "start": "22:00", "end": "02:00"}]})",
           R"({"shifts": [{"dayOfWeek": "MONDAY", "start": "9h", "end": "15:00"}]})",
       }) {
    EXPECT_NE(refusal([&] { read_hours_body(json::parse(body)); }), "accepted") << body;
  }
  json too_many = json::array();
  for (int i = 0; i < 71; ++i) {
    too_many.push_back({{"dayOfWeek", "MONDAY"}, {"start", "00:00"}, {"end", "00:01"}});
  }
  EXPECT_NE(refusal([&] { read_hours_body({{"shifts", too_many}}); }), "accepted");
}

// The customer is moved out of details into extras.customer. The rest of details keeps its nested
// shape, and each cancellation reason is read into a struct holding its cancelCodeId.
TEST(SandboxOrderExtras, KeepsTheDetailsInTheConsolesShapeAndTheCustomerApart) {
  const auto extras = read_order_extras(json::parse(R"({"details": {
      "customer": {"documentNumber": "12345678901", "documentType": "CPF"},
      "payments": {"methods": [{"method": "CREDIT", "type": "ONLINE", "value": 52.9,
                                "brand": "VISA"}]},
      "total": {"orderAmount": 52.9},
      "benefits": [{"target": "CART", "value": 5, "sponsors": [{"name": "IFOOD", "value": 5}]}],
      "items": [{"quantity": 1, "name": "Pizza", "totalPrice": 47.9,
                 "options": [{"quantity": 1, "name": "Borda", "price": 5}]}],
      "deliveryObservations": "Portão azul",
      "additionalFees": [{"description": "Taxa de serviço", "value": 0.99}]},
    "cancellationReasons": [{"cancelCodeId": "501", "description": "Problemas de sistema"}]})"));
  EXPECT_EQ(extras.customer, json::parse(R"({"documentNumber": "12345678901",
                                             "documentType": "CPF"})"));
  EXPECT_FALSE(extras.details.contains("customer"));
  EXPECT_EQ(extras.details["payments"]["methods"][0]["brand"], "VISA");
  EXPECT_EQ(extras.details["total"]["orderAmount"], 52.9);
  EXPECT_EQ(extras.details["items"][0]["options"][0]["name"], "Borda");
  EXPECT_EQ(extras.details["deliveryObservations"], "Portão azul");
  EXPECT_EQ(extras.details["additionalFees"].size(), 1u);
  ASSERT_EQ(extras.cancellation_reasons.size(), 1u);
  EXPECT_EQ(extras.cancellation_reasons[0].cancel_code_id, "501");
}

// Without details, customer is null and details becomes a skeleton with empty lists and a null
// amount and observations. A missing cancellationReasons falls back to the default list, while an
// explicit empty list stays empty.
TEST(SandboxOrderExtras, AnOrderWithoutDetailsHasEmptyPartsAndTheDefaultReasons) {
  const auto extras = read_order_extras(json::object());
  EXPECT_EQ(extras.customer, nullptr);
  EXPECT_EQ(extras.details, json::parse(R"({"payments": {"methods": []},
      "total": {"orderAmount": null}, "benefits": [], "items": [],
      "deliveryObservations": null, "additionalFees": []})"));
  EXPECT_EQ(extras.cancellation_reasons.size(), default_cancellation_reasons().size());
  // An empty list says iFood offers no way to cancel this order.
  EXPECT_TRUE(
      read_order_extras({{"cancellationReasons", json::array()}}).cancellation_reasons.empty());
}

// Refused shapes: details as a list, customer as a string, items as an object, orderAmount as
// text, and a reason without its description.
TEST(SandboxOrderExtras, RefusesDetailsOfTheWrongShape) {
  for (const char* body : {
           R"({"details": []})",
           R"({"details": {"customer": "Maria"}})",
           R"({"details": {"items": {"name": "Pizza"}}})",
           R"({"details": {"total": {"orderAmount": "52,90"}}})",
           R"({"cancellationReasons": [{"cancelCodeId": "501"}]})",
       }) {
    // rfind from position 0 checks that the refusal starts with INVALID_FIELD; an accepted body
    // returns "accepted" and so fails.
    EXPECT_EQ(refusal([&] { read_order_extras(json::parse(body)); }).rfind("INVALID_FIELD", 0), 0u)
        << body;
  }
}

}  // namespace
}  // namespace zumbra::marketplace::sandbox
