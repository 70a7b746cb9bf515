/*
 * Registers the HTTP routes through which tests and demos play iFood's part: setting up iFood
 * stores and their hours, planning failures, sending orders and acting on them, and reading back
 * pauses, cancellation requests and notices. Most handlers first check the sandbox token and that
 * the store exists, then act through the SandboxMarketplace, the merchant links in the database,
 * the intake or IfoodSideEvents. Where a handler wraps its call in as_ifood, an iFood error
 * becomes an API error with the same status, code and message. Order event and dispute routes
 * check only the token.
 */
#include "auth/crypto.h"
#include "common/clock.h"
#include "common/ids.h"
#include "http/api_error.h"
#include "http/json_body.h"
#include "marketplace/intake_record.h"
#include "marketplace/merchant_links.h"
#include "marketplace/routes.h"
#include "marketplace/sandbox/ifood_side_events.h"
#include "marketplace/sandbox/order_details_store.h"
#include "marketplace/sandbox/request_bodies.h"
#include "marketplace/sandbox/sandbox_marketplace.h"
#include "marketplace/sandbox_order_input.h"
#include "records/iso_time.h"

// The sandbox marketplace's own door: what iFood would send or do, sent by tests and demos.
// Nothing here is reachable unless the sandbox is on, and every request carries the sandbox token.
namespace zumbra::marketplace {
namespace {

using nlohmann::json;

constexpr std::string_view kBase = "/sandbox/marketplace/stores/{storeId}";

// Every route lives under kBase; {storeId} and the other braces are route parameters the router
// fills.
std::string path(std::string_view tail) {
  return std::string(kBase) + std::string(tail);
}

// Hashing first makes the comparison's time independent of the token's length too.
void require_token(const MarketplaceParts& parts, const http::HttpRequest& request) {
  // A missing header and a wrong token get the same 401, so a caller cannot tell which it was.
  const std::string* given = request.header("x-sandbox-token");
  if (given == nullptr || !auth::constant_time_equals(auth::sha256_hex(*given),
                                                      auth::sha256_hex(parts.sandbox_token))) {
    throw http::ApiError(401, "SANDBOX_TOKEN_INVALID",
                         "Token do iFood de testes ausente ou inválido.");
  }
}

// Returns the store so a caller can use its name; checked_store uses it only to refuse an unknown
// store with 404.
stores::Store require_store(const MarketplaceParts& parts, const std::string& store_id) {
  auto store = parts.deps.stores.find(store_id);
  if (!store) throw http::ApiError(404, "STORE_NOT_FOUND", "Loja não encontrada.");
  return *store;
}

// The store of a sandbox request, once its token is checked.
std::string checked_store(const MarketplaceParts& parts, const http::RequestContext& context) {
  // The token is checked before the store is looked up, so a caller without it gets 401 and learns
  // nothing of which stores exist.
  require_token(parts, context.request);
  const std::string& store_id = context.params.at("storeId");
  require_store(parts, store_id);
  return store_id;
}

json body_or_empty(const http::HttpRequest& request) {
  // An empty body reads as {}, so a route whose fields are all optional accepts a bare POST; a
  // non-empty body must be a JSON object.
  return request.body.empty() ? json::object() : http::parse_json_object(request);
}

// A failure of iFood's side (an unknown merchant, say) answered as the console would see it.
template <class Work>
auto as_ifood(Work&& work) -> decltype(work()) {
  try {
    return work();
  } catch (const ifood::IfoodError& error) {
    const ifood::Failure& failure = error.failure();
    throw http::ApiError(failure.status, failure.code, failure.message);
  }
}

// Builds the same {shifts: [...]} shape that read_hours_body accepts.
json shifts_json(const std::vector<ifood::HoursInterval>& week) {
  json shifts = json::array();
  for (const auto& interval : week) {
    shifts.push_back(
        {{"dayOfWeek", interval.day}, {"start", interval.start}, {"end", interval.end}});
  }
  return {{"shifts", shifts}};
}

json text_or_null(const std::optional<std::string>& text) {
  // An empty string is sent as null, like a missing one.
  return text && !text->empty() ? json(*text) : json(nullptr);
}

// The iFood store as the console's list will show it.
json merchant_answer(SandboxMarketplace& sandbox, const std::string& store_id,
                     const MerchantLink& link) {
  // Goes through the link's own merchants call with a single link, so authorisation, status and
  // message appear as the service sees them, planned kMerchants and kStatus faults included; at(0)
  // relies on one state per link.
  const MerchantState state = sandbox.merchants(store_id, {link}).at(0);
  return {{"merchantId", link.merchant_id},
          {"name", link.name},
          {"ifoodName", text_or_null(state.ifood_name)},
          {"linked", state.authorised},
          {"open", state.open ? json(*state.open) : json(nullptr)},
          {"message", text_or_null(state.message)}};
}

void register_merchant_routes(http::Router& router, MarketplaceParts& parts) {
  router.put(path("/merchants/{merchantId}"), [&parts](const http::RequestContext& context) {
    const std::string store_id = checked_store(parts, context);
    const std::string& merchant_id = context.params.at("merchantId");
    sandbox::MerchantInput input =
        sandbox::read_merchant_body(http::parse_json_object(context.request));
    // Without a name in the body, the link takes the store's own name.
    const std::string name = input.name.value_or(require_store(parts, store_id).name);
    const auto ifood_name = sandbox::ifood_name_of(input);
    const bool link = input.link;
    // The link is checked (an iFood store of another store is refused) before iFood's side moves.
    if (link) {
      // With link false only iFood's side is set up, an iFood store no operator has linked yet.
      add_link(parts.deps.db, store_id, merchant_id, name, ifood_name, now_epoch_ms());
    }
    parts.sandbox->stores().put(store_id, merchant_id, std::move(input));
    // The consoles read the iFood stores' status on their own clock; nothing to announce.
    return http::json_response(
        200, merchant_answer(*parts.sandbox, store_id, {merchant_id, name, ifood_name}));
  });

  router.del(path("/merchants/{merchantId}"), [&parts](const http::RequestContext& context) {
    const std::string store_id = checked_store(parts, context);
    const std::string& merchant_id = context.params.at("merchantId");
    // Both sides are removed independently, so a merchant known to only one side still gets 204;
    // the 404 comes only when neither knew it.
    const bool known = parts.sandbox->stores().remove(store_id, merchant_id);
    const bool linked = remove_link(parts.deps.db, store_id, merchant_id, now_epoch_ms());
    if (!known && !linked) {
      throw http::ApiError(404, "IFOOD_NOT_FOUND", "O iFood não encontrou esta loja.");
    }
    return http::no_content();
  });

  router.put(
      path("/merchants/{merchantId}/opening-hours"), [&parts](const http::RequestContext& context) {
        const std::string store_id = checked_store(parts, context);
        auto week = sandbox::read_hours_body(http::parse_json_object(context.request));
        // Wrapped in as_ifood so an unknown merchant answers iFood's not-found. The answer echoes
        // the week as sent, which seed_hours stores without iFood's reshaping.
        as_ifood([&] {
          parts.sandbox->stores().seed_hours(store_id, context.params.at("merchantId"), week);
        });
        return http::json_response(200, shifts_json(week));
      });

  router.get(path("/merchants/{merchantId}/interruptions"),
             [&parts](const http::RequestContext& context) {
               const std::string store_id = checked_store(parts, context);
               json list = json::array();
               // Lists the pauses in force now, without the visibility lag the service's view goes
               // through; times are sent in ISO UTC.
               for (const Pause& pause : as_ifood([&] {
                      return parts.sandbox->stores().pauses_held(store_id,
                                                                 context.params.at("merchantId"));
                    })) {
                 list.push_back({{"id", pause.id},
                                 {"description", pause.description},
                                 {"start", records::iso_utc(pause.start_ms)},
                                 {"end", records::iso_utc(pause.end_ms)}});
               }
               return http::json_response(200, list);
             });

  router.post(path("/faults"), [&parts](const http::RequestContext& context) {
    const std::string store_id = checked_store(parts, context);
    // The store id is checked here, but the fault plan itself holds no check of which merchant it
    // will hit.
    parts.sandbox->stores().add_fault(
        store_id, sandbox::read_fault_body(http::parse_json_object(context.request)));
    return http::no_content();
  });
}

// One handler shape for what iFood does to an order: check, act, answer 204.
template <class Act>
void add_order_event(http::Router& router, MarketplaceParts& parts, std::string_view name,
                     Act act) {
  // act is copied into the handler, and each request builds its own IfoodSideEvents over the
  // database and intake. Only the token is checked; the store id is passed on as given.
  router.post(path("/orders/{ifoodOrderId}/" + std::string(name)),
              [&parts, act](const http::RequestContext& context) {
                require_token(parts, context.request);
                sandbox::IfoodSideEvents events(parts.deps.db, parts.intake);
                act(parts, events, context.params.at("storeId"), context.params.at("ifoodOrderId"));
                return http::no_content();
              });
}

using Events = sandbox::IfoodSideEvents;

void register_order_routes(http::Router& router, MarketplaceParts& parts) {
  router.post(path("/orders"), [&parts](const http::RequestContext& context) {
    const std::string store_id = checked_store(parts, context);
    const json body = http::parse_json_object(context.request);
    const std::int64_t now = now_epoch_ms();
    MarketplaceOrder order = parse_sandbox_order(body, now);
    const sandbox::OrderExtras extras = sandbox::read_order_extras(body);
    // An order sent without an iFood id gets a fresh record id, which the answer returns as
    // ifoodOrderId.
    if (order.external_id.empty()) order.external_id = new_record_id();
    // iFood's details exist before the order reaches the service; sent again, the first stay.
    parts.deps.db.transaction([&] {
      // Saved in its own transaction, committed before intake.receive runs.
      sandbox::save_order_extras(parts.deps.db, store_id, order.external_id, extras,
                                 order.created_at);
    });
    const auto received = parts.intake.receive(store_id, order);
    // A repeated order answers 200 and a new one 201; heldReason and orderId are null when the
    // intake neither held the order nor made one.
    return http::json_response(
        received.repeated ? 200 : 201,
        {{"id", received.id},
         {"ifoodOrderId", order.external_id},
         {"heldReason", received.held ? json(reason_name(*received.held)) : json(nullptr)},
         {"orderId", received.order_id ? json(*received.order_id) : json(nullptr)}});
  });

  // Confirm and conclude go straight to the intake; the other events go through IfoodSideEvents.
  add_order_event(router, parts, "confirm",
                  [](MarketplaceParts& p, Events&, const std::string& store,
                     const std::string& order) { p.intake.confirm(store, order); });
  add_order_event(router, parts, "cancel",
                  [](MarketplaceParts&, Events& events, const std::string& store,
                     const std::string& order) { events.cancelled(store, order); });
  add_order_event(router, parts, "conclude",
                  [](MarketplaceParts& p, Events&, const std::string& store,
                     const std::string& order) { p.intake.conclude(store, order); });
  add_order_event(router, parts, "ready",
                  [](MarketplaceParts&, Events& events, const std::string& store,
                     const std::string& order) { events.ready(store, order); });
  add_order_event(router, parts, "dispatch",
                  [](MarketplaceParts&, Events& events, const std::string& store,
                     const std::string& order) { events.dispatched_by_gestor(store, order); });
  add_order_event(router, parts, "cancellation/accept",
                  [](MarketplaceParts&, Events& events, const std::string& store,
                     const std::string& order) { events.cancellation_accepted(store, order); });
  add_order_event(router, parts, "cancellation/deny",
                  [](MarketplaceParts&, Events& events, const std::string& store,
                     const std::string& order) { events.cancellation_denied(store, order); });

  router.get(path("/orders/{ifoodOrderId}/cancellation-requests"),
             [&parts](const http::RequestContext& context) {
               const std::string store_id = checked_store(parts, context);
               storage::Database& db = parts.deps.db;
               // The lookup and the query share one read transaction, and a missing intake record
               // is a 404 thrown from inside it.
               const auto rows = db.read_transaction([&] {
                 const auto record =
                     find_intake_by_external_id(db, store_id, context.params.at("ifoodOrderId"));
                 if (!record) {
                   throw http::ApiError(404, "IFOOD_ORDER_NOT_FOUND",
                                        "Pedido do iFood não encontrado.");
                 }
                 // Ordered by time and then id, so requests made in the same millisecond keep a
                 // fixed order.
                 return db.query(
                     "SELECT cancellation_code, note, requested_at, state"
                     " FROM marketplace_cancellation_requests WHERE marketplace_order_id = ?"
                     " ORDER BY requested_at, id",
                     {record->id});
               });
               json list = json::array();
               for (const auto& row : rows) {
                 list.push_back({{"cancellationCode", row.text(0)},
                                 {"reason", text_or_null(row.optional_text(1))},
                                 {"at", records::iso_utc(row.integer(2))},
                                 {"state", row.text(3)}});
               }
               return http::json_response(200, list);
             });

  router.post(path("/orders/{ifoodOrderId}/disputes"), [&parts](
                                                           const http::RequestContext& context) {
    require_token(parts, context.request);
    // expiresAt is optional and the whole body may be empty; a missing one is passed on as empty
    // and answered as null.
    const auto expires_at = optional_instant(body_or_empty(context.request), "expiresAt");
    const std::string id = parts.intake.open_dispute(context.params.at("storeId"),
                                                     context.params.at("ifoodOrderId"), expires_at);
    return http::json_response(201, {{"id", id}, {"expiresAt", records::iso_or_null(expires_at)}});
  });

  router.post(path("/disputes/{disputeId}/close"), [&parts](const http::RequestContext& context) {
    require_token(parts, context.request);
    // Only the token is checked; the store and dispute ids go to the intake as given.
    parts.intake.close_dispute(context.params.at("storeId"), context.params.at("disputeId"));
    return http::no_content();
  });

  router.get(path("/notices"), [&parts](const http::RequestContext& context) {
    const std::string store_id = checked_store(parts, context);
    json list = json::array();
    // notices returns a copy, so the list is built without holding the sandbox's lock.
    for (const ToldNotice& told : parts.sandbox->notices(store_id)) {
      list.push_back({{"ifoodOrderId", told.external_order_id},
                      {"notice", notice_name(told.notice)},
                      {"at", records::iso_utc(told.at_ms)}});
    }
    return http::json_response(200, list);
  });
}

}  // namespace

// Merchant routes are registered before order routes; both share the same kBase prefix.
void register_sandbox_routes(http::Router& router, MarketplaceParts& parts) {
  register_merchant_routes(router, parts);
  register_order_routes(router, parts);
}

}  // namespace zumbra::marketplace
