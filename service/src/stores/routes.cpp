#include "stores/routes.h"

#include "http/api_error.h"
#include "http/json_body.h"
#include "stores/store_json.h"

namespace zumbra::stores {

void register_store_routes(http::Router& router, const auth::Authenticator& authenticator,
                           const StoreRepository& stores) {
  router.get("/store/me", [&](const http::RequestContext& context) {
    const auth::Caller caller = authenticator.require(context.request);
    const auto store = stores.find(caller.store_id);
    if (!store) throw http::not_found_error();
    return http::json_response(200, store_to_json(*store));
  });
}

}  // namespace zumbra::stores
