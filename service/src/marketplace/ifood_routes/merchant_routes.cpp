/*
 * Registers the routes of the iFood stores page. Every route requires staff. The per-merchant
 * routes go through linked_request, which also requires the merchant to be actively linked to the
 * caller's store, before any call to the link. Link calls run inside through_link, and answers are
 * built by merchant_json or hours_body. Writing opening hours additionally requires the owner role
 * and a valid week before iFood is asked.
 */
#include "auth/owner_only.h"
#include "common/clock.h"
#include "http/json_body.h"
#include "marketplace/ifood_routes/hours_body.h"
#include "marketplace/ifood_routes/ifood_routes.h"
#include "marketplace/ifood_routes/linked_merchant.h"
#include "marketplace/ifood_routes/merchant_json.h"
#include "marketplace/ifood_routes/pause_body.h"
#include "marketplace/link_failure.h"
#include "records/request_fields.h"
#include "shifts/local_day.h"

namespace zumbra::marketplace {
namespace {

// Kept together because every per-merchant route needs the caller's store id and the link's
// merchant id and name.
struct LinkedRequest {
  auth::Caller caller;
  MerchantLink link;
};

// Staff of the store asking about one of the store's own iFood stores.
LinkedRequest linked_request(MarketplaceParts& parts, const http::RequestContext& context) {
  // Staff are checked first, so the merchant lookup runs only for an authenticated caller.
  auth::Caller caller = records::require_staff(parts.deps.authenticator, context.request);
  MerchantLink link =
      require_linked(parts.deps.db, caller.store_id, context.params.at("merchantId"));
  return {std::move(caller), std::move(link)};
}

}  // namespace

void register_ifood_merchant_routes(http::Router& router, MarketplaceParts& parts) {
  router.get("/ifood/merchants", [&parts](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(parts.deps.authenticator, context.request);
    const std::vector<MerchantLink> links = store_links(parts.deps.db, caller.store_id);
    // Asked even without links: a service with no marketplace says so rather than "no store".
    const auto states = through_link([&] { return parts.link.merchants(caller.store_id, links); });
    // Links the report left out are still listed, read as not authorised.
    return http::json_response(200, merchant_list_json(links, states));
  });

  router.get("/ifood/merchants/{merchantId}", [&parts](const http::RequestContext& context) {
    const LinkedRequest asked = linked_request(parts, context);
    const MerchantDetail detail = through_link(
        [&] { return parts.link.merchant(asked.caller.store_id, asked.link.merchant_id); });
    return http::json_response(200, merchant_detail_json(asked.link.name, detail));
  });

  router.get(
      "/ifood/merchants/{merchantId}/interruptions", [&parts](const http::RequestContext& context) {
        const LinkedRequest asked = linked_request(parts, context);
        auto pauses = through_link(
            [&] { return parts.link.pauses(asked.caller.store_id, asked.link.merchant_id); });
        return http::json_response(200, pause_list_json(std::move(pauses)));
      });

  router.post(
      "/ifood/merchants/{merchantId}/interruptions", [&parts](const http::RequestContext& context) {
        const LinkedRequest asked = linked_request(parts, context);
        // The body is parsed after the link check, so an unlinked merchant is a 404 even when the
        // body is also bad.
        const PauseRequest ask = read_pause_request(http::parse_json_object(context.request));
        // The store record is needed here only for its time zone. A missing store is a generic not
        // found.
        const auto store = parts.deps.stores.find(asked.caller.store_id);
        if (!store) throw http::not_found_error();
        // iFood writes the pause in the store's local time.
        const int offset = shifts::utc_offset_minutes(store->time_zone);
        // The pause starts at the current instant and lasts ask.minutes, with the offset telling
        // the link how to write it locally.
        const Pause pause = through_link([&] {
          return parts.link.create_pause(asked.caller.store_id, asked.link.merchant_id, ask.note,
                                         now_epoch_ms(), ask.minutes, offset);
        });
        return http::json_response(201, pause_json(pause));
      });

  router.del("/ifood/merchants/{merchantId}/interruptions/{pauseId}",
             [&parts](const http::RequestContext& context) {
               const LinkedRequest asked = linked_request(parts, context);
               // The pause id goes to the link as given, with no local check that it belongs to
               // this merchant.
               through_link([&] {
                 parts.link.end_pause(asked.caller.store_id, asked.link.merchant_id,
                                      context.params.at("pauseId"));
               });
               // A successful end answers 204 with no body.
               return http::no_content();
             });

  router.get("/ifood/merchants/{merchantId}/opening-hours",
             [&parts](const http::RequestContext& context) {
               const LinkedRequest asked = linked_request(parts, context);
               const auto week = through_link([&] {
                 return parts.link.opening_hours(asked.caller.store_id, asked.link.merchant_id);
               });
               return http::json_response(200, week_json(week));
             });

  router.put("/ifood/merchants/{merchantId}/opening-hours",
             [&parts](const http::RequestContext& context) {
               const LinkedRequest asked = linked_request(parts, context);
               // The owner check comes after the link check, so a non-owner asking about an
               // unlinked merchant gets 404. Reading hours needs only staff.
               auth::require_owner_role(
                   asked.caller, "Somente o proprietário altera o horário de funcionamento.");
               // The week is validated before iFood is asked, so a refused week never reaches the
               // link.
               const auto week = read_week(http::parse_json_object(context.request));
               const auto held = through_link([&] {
                 return parts.link.replace_opening_hours(asked.caller.store_id,
                                                         asked.link.merchant_id, week);
               });
               // The answer is the week the link returned after replacing, not the body that was
               // sent.
               return http::json_response(200, week_json(held));
             });
}

}  // namespace zumbra::marketplace
