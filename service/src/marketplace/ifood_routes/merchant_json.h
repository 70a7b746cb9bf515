#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "marketplace/marketplace_link.h"

namespace zumbra::marketplace {

// The answers of the iFood stores page, written from what the link reports. Texts the console
// shows as "nothing" are null when empty.

// GET /ifood/merchants: one entry per stored link, by name then merchant id, with iFood's side
// when the link reported it (a link it did not report reads as not authorised, status unknown).
nlohmann::json merchant_list_json(const std::vector<MerchantLink>& links,
                                  const std::vector<MerchantState>& states);

// GET /ifood/merchants/{merchantId}: `name` is the service's name for the store.
nlohmann::json merchant_detail_json(const std::string& name, const MerchantDetail& detail);

// One pause, its instants in ISO-8601 UTC.
nlohmann::json pause_json(const Pause& pause);
// The pauses by start.
nlohmann::json pause_list_json(std::vector<Pause> pauses);

nlohmann::json cancel_reasons_json(const std::vector<CancelReason>& reasons);

}  // namespace zumbra::marketplace
