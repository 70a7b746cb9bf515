/*
 * Saves and reloads the extras a sandbox test sends with an order: details, customer and
 * cancellation reasons. On save the reasons are folded into the details under a private key, and
 * on load they are split out again, so one text column holds both. The customer goes to its own
 * nullable column.
 */
#include "marketplace/sandbox/order_details_store.h"

namespace zumbra::marketplace::sandbox {
namespace {

using nlohmann::json;

// The reasons travel inside the stored details, under a name the console's shape never uses.
constexpr const char* kReasonsKey = "sandboxCancellationReasons";

// Each reason becomes an object with cancelCodeId and description, the names reasons_of reads
// back.
json reasons_json(const std::vector<ifood::CancellationReason>& reasons) {
  json list = json::array();
  for (const auto& reason : reasons) {
    list.push_back({{"cancelCodeId", reason.cancel_code_id}, {"description", reason.description}});
  }
  return list;
}

std::vector<ifood::CancellationReason> reasons_of(const json& list) {
  std::vector<ifood::CancellationReason> reasons;
  // Anything but an array yields no reasons; a field missing from an item reads as an empty
  // string.
  if (!list.is_array()) return reasons;
  for (const auto& item : list) {
    reasons.push_back(
        {item.value("cancelCodeId", std::string()), item.value("description", std::string())});
  }
  return reasons;
}

}  // namespace

void save_order_extras(storage::Database& db, const std::string& store_id,
                       const std::string& external_id, const OrderExtras& extras,
                       std::int64_t now_ms) {
  // Works on a copy, so the caller's details never gain the reasons key.
  json stored = extras.details;
  stored[kReasonsKey] = reasons_json(extras.cancellation_reasons);
  db.execute(
      "INSERT INTO sandbox_order_details (store_id, external_order_id, details, customer,"
      " created_at) VALUES (?, ?, ?, ?, ?) ON CONFLICT (store_id, external_order_id) DO NOTHING",
      {store_id, external_id, stored.dump(),
       extras.customer.is_null() ? storage::SqlParam(nullptr)
                                 : storage::SqlParam(extras.customer.dump()),
       now_ms});
}

std::optional<OrderExtras> load_order_extras(storage::Database& db, const std::string& store_id,
                                             const std::string& external_id) {
  const auto row = db.query_one(
      "SELECT details, customer FROM sandbox_order_details"
      " WHERE store_id = ? AND external_order_id = ?",
      {store_id, external_id});
  if (!row) return std::nullopt;
  OrderExtras extras;
  // Parsed without exceptions: unreadable text comes back discarded, which is not an object and so
  // becomes an empty object.
  extras.details = json::parse(row->text(0), nullptr, false);
  if (!extras.details.is_object()) extras.details = json::object();
  extras.cancellation_reasons = reasons_of(extras.details.value(kReasonsKey, json::array()));
  // Removed so that callers see the details in the console's shape.
  extras.details.erase(kReasonsKey);
  const auto customer = row->optional_text(1);
  extras.customer = customer ? json::parse(*customer, nullptr, false) : json(nullptr);
  // A customer column that does not parse loads as null rather than failing the load.
  if (extras.customer.is_discarded()) extras.customer = nullptr;
  return extras;
}

}  // namespace zumbra::marketplace::sandbox
