#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "marketplace/ifood/ifood_replies.h"
#include "marketplace/ifood/opening_hours_wire.h"
#include "marketplace/sandbox/fault_plan.h"
#include "marketplace/sandbox/merchant_model.h"

// Readers of what tests and demos send to the sandbox marketplace. Each throws a 400 with a
// pt-BR sentence naming the first field that is wrong.
namespace zumbra::marketplace::sandbox {

// One iFood store as a test or demo describes it.
struct MerchantInput {
  std::optional<std::string> name{};        // the store's name for it in the service
  std::optional<std::string> ifood_name{};  // iFood's name for it (else the registration's)
  nlohmann::json registration = nlohmann::json::object();
  bool authorised = true;  // iFood lets the service act for it
  MerchantSetup setup{};
  std::int64_t visibility_delay_ms = 0;
  bool link = true;  // also link it to the store, as an operator would
};
MerchantInput read_merchant_body(const nlohmann::json& body);

struct FaultInput {
  FaultOperation operation = FaultOperation::kAny;
  Fault fault;
};
FaultInput read_fault_body(const nlohmann::json& body);

// `{shifts: [{dayOfWeek, start, end}]}`, at most 70 intervals that do not overlap.
std::vector<ifood::HoursInterval> read_hours_body(const nlohmann::json& body);

// What iFood knows of an order beyond what the service stores: its details in the console's shape
// (without the customer, kept apart so it can be erased) and the reasons iFood offers to cancel it.
struct OrderExtras {
  nlohmann::json details;
  nlohmann::json customer;  // null or {documentNumber, documentType}
  std::vector<ifood::CancellationReason> cancellation_reasons;
};
OrderExtras read_order_extras(const nlohmann::json& body);

// The reasons an order offers when the sender does not list any.
std::vector<ifood::CancellationReason> default_cancellation_reasons();

}  // namespace zumbra::marketplace::sandbox
