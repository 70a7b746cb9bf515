#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zumbra::marketplace::ifood {

// The readers of iFood's answers. Each throws std::invalid_argument when the body is not the
// shape iFood documents; the client turns that into "iFood answered something unexpected".

struct MerchantSummary {
  std::string id;
  std::string name;
  std::string corporate_name;
};
std::vector<MerchantSummary> read_merchants(std::string_view body);

// The store's registration (name, corporateName, description, address) as iFood gives it.
nlohmann::json read_merchant(std::string_view body);

struct Validation {
  std::string state;
  std::string message;
  std::string subtitle;
};

// One operation of the store (delivery, takeout) on one sales channel.
struct OperationStatus {
  std::string operation;      // "delivery", "takeout" or iFood's own text, in lower case
  std::string sales_channel;  // "ifood-app" for iFood's app, else iFood's text
  std::optional<bool> available;
  std::string state;  // OK, WARNING, CLOSED, ERROR
  std::string message;
  std::string subtitle;
  std::vector<Validation> validations;
};

// Whether the store sells now, as the console shows it.
struct Availability {
  std::optional<bool> open;  // nothing when iFood listed no operation
  std::string message;       // why it does not sell (empty when open)
  std::vector<OperationStatus> operations;
};
Availability read_status(std::string_view body);

struct Interruption {
  std::string id;
  std::string description;
  std::string start;
  std::string end;
};
std::vector<Interruption> read_interruptions(std::string_view body);
Interruption read_interruption(std::string_view body);

struct CancellationReason {
  std::string cancel_code_id;
  std::string description;
};
// 204 means iFood offers no reason (the order can no longer be cancelled).
std::vector<CancellationReason> read_cancellation_reasons(int http_status, std::string_view body);

// An order's details as iFood gives them; it must be an object with an id.
nlohmann::json read_order(std::string_view body);

}  // namespace zumbra::marketplace::ifood
