/*
 * Serves a staff-only GET that lists the caller's store's authorised marketplace merchants with
 * their name, open state and message. Active merchant links come from the database, their live
 * states are fetched through parts.link, and each authorised state is matched back to its link row
 * for the display name. A marketplace that is not configured gives an empty list instead of an
 * error.
 */
#include "http/json_body.h"
#include "marketplace/link_failure.h"
#include "marketplace/merchant_links.h"
#include "marketplace/routes.h"
#include "records/request_fields.h"

namespace zumbra::marketplace {

void register_store_status_route(http::Router& router, MarketplaceParts& parts) {
  router.get("/store/ifood-status", [&parts](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(parts.deps.authenticator, context.request);
    nlohmann::json list = nlohmann::json::array();
    const std::vector<MerchantLinkRow> rows = active_links(parts.deps.db, caller.store_id);
    // With no active links the remote lookup is never made and the empty array is returned.
    if (rows.empty()) return http::json_response(200, list);
    std::vector<MerchantState> states;
    try {
      states = parts.link.merchants(caller.store_id, links_of(rows));
    } catch (const ifood::IfoodError& error) {
      // With no marketplace there is simply no iFood store to show.
      if (error.failure().code == "IFOOD_NOT_CONFIGURED") return http::json_response(200, list);
      // Any other marketplace failure becomes an API error through api_error_of.
      throw api_error_of(error.failure());
    }
    for (const MerchantState& state : states) {
      // Merchants that are not authorised are left out of the list entirely.
      if (!state.authorised) continue;
      const auto row = std::find_if(rows.begin(), rows.end(), [&](const MerchantLinkRow& link) {
        return link.merchant_id == state.merchant_id;
      });
      // A state whose merchant has no active link row is skipped, so every listed name comes from
      // a row.
      if (row == rows.end()) continue;
      // "open" is null when the state carries no open flag.
      list.push_back({{"merchantId", state.merchant_id},
                      {"name", row->name},
                      {"open", state.open ? nlohmann::json(*state.open) : nlohmann::json(nullptr)},
                      {"message", state.message}});
    }
    return http::json_response(200, list);
  });
}

}  // namespace zumbra::marketplace
