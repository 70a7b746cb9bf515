#include "http/json_body.h"
#include "marketplace/routes.h"
#include "records/request_fields.h"

namespace zumbra::marketplace {

void register_store_status_route(http::Router& router, MarketplaceParts& parts) {
  router.get("/store/ifood-status", [&parts](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(parts.deps.authenticator, context.request);
    nlohmann::json list = nlohmann::json::array();
    for (const MerchantStatus& status : parts.link.merchant_statuses(caller.store_id)) {
      list.push_back(
          {{"merchantId", status.merchant_id},
           {"name", status.name ? nlohmann::json(*status.name) : nlohmann::json(nullptr)},
           {"open", status.open ? nlohmann::json(*status.open) : nlohmann::json(nullptr)},
           {"message", status.message}});
    }
    return http::json_response(200, list);
  });
}

}  // namespace zumbra::marketplace
