/*
 * Registers the store endpoints. The read route authenticates and answers with the store's JSON.
 * The two PATCH routes authenticate, then parse and check the body before touching the database,
 * then write and re-read the store inside one transaction. Only after that do they publish a
 * dashboard update and answer with the store as stored.
 */
#include "stores/routes.h"

#include "auth/owner_only.h"
#include "common/log.h"
#include "http/api_error.h"
#include "http/json_body.h"
#include "records/request_fields.h"
#include "stores/fee_bands.h"
#include "stores/store_json.h"

namespace zumbra::stores {
namespace {

std::string current_store(const StoreRepository& stores, const std::string& store_id) {
  const auto store = stores.find(store_id);
  // A caller whose store no longer exists gets a 404 rather than an empty body.
  if (!store) throw http::not_found_error();
  return store_json_text(*store);
}

}  // namespace

void register_store_routes(http::Router& router, const StoreRouteDeps& deps) {
  router.get("/store/me", [deps](const http::RequestContext& context) {
    const auth::Caller caller = deps.authenticator.require(context.request);
    return http::json_text_response(200, current_store(deps.stores, caller.store_id));
  });

  router.patch("/store/me", [deps](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    const nlohmann::json body = http::parse_json_object(context.request);
    // The role is judged from the key names alone, so a cashier who sends an owner field is
    // refused before any of its values are read.
    if (touches_owner_settings(body)) {
      auth::require_owner_role(caller, "Somente o proprietário altera esta configuração.");
    }
    const SettingsChange change = parse_settings_change(body);
    // Reading back inside the same transaction returns the store exactly as this write left it.
    std::string store = deps.db.transaction([&] {
      deps.stores.update_settings(caller.store_id, change);
      return current_store(deps.stores, caller.store_id);
    });
    // The dashboard warns about a missing contact and new orders take the new defaults.
    deps.publisher.publish(caller.store_id, realtime::Event::DashboardUpdated);
    return http::json_text_response(200, std::move(store));
  });

  router.patch("/store/me/delivery-ranges", [deps](const http::RequestContext& context) {
    const auth::Caller caller = auth::require_owner(
        deps.authenticator, context.request, "Somente o proprietário altera as faixas de taxa.");
    // Bands are parsed and checked in full before any database work, so a bad list changes
    // nothing.
    const auto bands = parse_fee_bands(http::parse_json_object(context.request));
    std::string store = deps.db.transaction([&] {
      deps.stores.replace_delivery_ranges(caller.store_id, bands);
      return current_store(deps.stores, caller.store_id);
    });
    log_event("info", "fee_bands_saved",
              {{"storeId", caller.store_id}, {"by", caller.user_id}, {"bands", bands.size()}});
    deps.publisher.publish(caller.store_id, realtime::Event::DashboardUpdated);
    return http::json_text_response(200, std::move(store));
  });
}

}  // namespace zumbra::stores
