/*
 * Registers HTTP routes under /sandbox/marketplace/stores/{storeId} that let tests and demos play
 * iFood's part. Through them a caller can post orders and order events into OrderIntake, open and
 * close disputes, set what a sandbox merchant reports, and read back the notices the service sent.
 * Every handler checks the x-sandbox-token header before it reads the body or touches a store.
 * Merchant state goes to the SandboxMarketplace in parts.sandbox, while orders, disputes and links
 * take the same intake and storage paths as real ones. The handlers capture parts by reference, so
 * parts must outlive the router.
 */
#include "auth/crypto.h"
#include "common/clock.h"
#include "common/ids.h"
#include "http/api_error.h"
#include "http/json_body.h"
#include "marketplace/merchant_links.h"
#include "marketplace/routes.h"
#include "marketplace/sandbox_order_input.h"
#include "records/iso_time.h"
#include "records/request_fields.h"

// The sandbox marketplace's own door: what iFood would send, sent by tests and demos. Nothing
// here is reachable unless the sandbox is on, and every request carries the sandbox token.
namespace zumbra::marketplace {
namespace {

// The router fills {storeId} into the request params that the handlers read.
constexpr std::string_view kBase = "/sandbox/marketplace/stores/{storeId}";

std::string path(std::string_view tail) {
  return std::string(kBase) + std::string(tail);
}

// Hashing first makes the comparison's time independent of the token's length too.
void require_token(const MarketplaceParts& parts, const http::HttpRequest& request) {
  // A missing header is rejected with the same 401 as a wrong one.
  const std::string* given = request.header("x-sandbox-token");
  if (given == nullptr || !auth::constant_time_equals(auth::sha256_hex(*given),
                                                      auth::sha256_hex(parts.sandbox_token))) {
    throw http::ApiError(401, "SANDBOX_TOKEN_INVALID",
                         "Token do iFood de testes ausente ou inválido.");
  }
}

// Used by the notices route. The merchant route looks the store up itself because it needs the
// store's name.
void require_store(const MarketplaceParts& parts, const std::string& store_id) {
  if (!parts.deps.stores.find(store_id)) {
    throw http::ApiError(404, "STORE_NOT_FOUND", "Loja não encontrada.");
  }
}

// An empty body counts as {} so that a dispute can be opened without one. A non-empty body must be
// a JSON object.
nlohmann::json body_or_empty(const http::HttpRequest& request) {
  return request.body.empty() ? nlohmann::json::object() : http::parse_json_object(request);
}

// Tells absence apart from null: a missing key is an error, null gives nullopt (the store's state
// is unknown), and true or false is passed through.
std::optional<bool> open_flag(const nlohmann::json& body) {
  const auto it = body.find("open");
  if (it == body.end()) {
    throw records::bad_request("MISSING_FIELD",
                               "O campo \"open\" é obrigatório (use null quando "
                               "o estado da loja não é conhecido).");
  }
  return records::optional_bool(body, "open");
}

// One handler shape for the order events: check, act, answer 204.
using OrderEvent = void (OrderIntake::*)(const std::string&, const std::string&);

// The member pointer lets confirm, cancel and conclude share one handler. For example, "cancel"
// registers POST …/orders/{ifoodOrderId}/cancel, which calls OrderIntake::cancel(storeId,
// ifoodOrderId) and answers 204.
void add_order_event(http::Router& router, MarketplaceParts& parts, std::string_view name,
                     OrderEvent event) {
  router.post(path("/orders/{ifoodOrderId}/" + std::string(name)),
              [&parts, event](const http::RequestContext& context) {
                require_token(parts, context.request);
                (parts.intake.*event)(context.params.at("storeId"),
                                      context.params.at("ifoodOrderId"));
                return http::no_content();
              });
}

}  // namespace

void register_sandbox_routes(http::Router& router, MarketplaceParts& parts) {
  router.post(path("/orders"), [&parts](const http::RequestContext& context) {
    require_token(parts, context.request);
    MarketplaceOrder order =
        parse_sandbox_order(http::parse_json_object(context.request), now_epoch_ms());
    // A body without ifoodOrderId gets a freshly generated id, which is echoed back in the
    // response.
    if (order.external_id.empty()) order.external_id = new_record_id();
    const auto received = parts.intake.receive(context.params.at("storeId"), order);
    // A repeated delivery of the same order answers 200 and a new one answers 201. heldReason and
    // orderId are null when the order is not held or has no order yet.
    return http::json_response(
        received.repeated ? 200 : 201,
        {{"id", received.id},
         {"ifoodOrderId", order.external_id},
         {"heldReason",
          received.held ? nlohmann::json(reason_name(*received.held)) : nlohmann::json(nullptr)},
         {"orderId",
          received.order_id ? nlohmann::json(*received.order_id) : nlohmann::json(nullptr)}});
  });

  add_order_event(router, parts, "confirm", &OrderIntake::confirm);
  add_order_event(router, parts, "cancel", &OrderIntake::cancel);
  add_order_event(router, parts, "conclude", &OrderIntake::conclude);

  router.post(path("/orders/{ifoodOrderId}/disputes"), [&parts](
                                                           const http::RequestContext& context) {
    require_token(parts, context.request);
    // With no body, or no expiresAt in it, the dispute is opened without an expiry.
    const auto expires_at = optional_instant(body_or_empty(context.request), "expiresAt");
    const std::string id = parts.intake.open_dispute(context.params.at("storeId"),
                                                     context.params.at("ifoodOrderId"), expires_at);
    return http::json_response(201, {{"id", id}, {"expiresAt", records::iso_or_null(expires_at)}});
  });

  router.post(path("/disputes/{disputeId}/close"), [&parts](const http::RequestContext& context) {
    require_token(parts, context.request);
    parts.intake.close_dispute(context.params.at("storeId"), context.params.at("disputeId"));
    return http::no_content();
  });

  router.put(path("/merchants/{merchantId}"), [&parts](const http::RequestContext& context) {
    require_token(parts, context.request);
    const std::string& store_id = context.params.at("storeId");
    const auto store = parts.deps.stores.find(store_id);
    // The store is fetched, not just checked, because its name is the fallback display name for
    // the link.
    if (!store) throw http::ApiError(404, "STORE_NOT_FOUND", "Loja não encontrada.");
    const std::string& merchant_id = context.params.at("merchantId");
    // The merchant id is validated before the body is parsed, so a bad id fails even when the body
    // is malformed.
    if (!is_merchant_id(merchant_id)) {
      throw records::bad_request("INVALID_FIELD", "Identificador de loja do iFood inválido.");
    }
    const nlohmann::json body = http::parse_json_object(context.request);
    const auto name = records::optional_trimmed(body, "name", 120);
    // The message may span several lines, up to 300 characters, and is empty when absent.
    SandboxMerchant merchant{
        name, open_flag(body),
        records::optional_trimmed(body, "message", 300, http::TextKind::kMultiLine).value_or("")};
    // link defaults to true. Sending false updates only the sandbox merchant and stores no link
    // record.
    const bool link = records::optional_bool(body, "link").value_or(true);
    // The link is a stored record, as one made for a real iFood store would be.
    if (link)
      add_link(parts.deps.db, store_id, merchant_id, name.value_or(store->name), name,
               now_epoch_ms());
    // The sandbox record is set after the link, so if add_link throws, the sandbox is left
    // unchanged.
    parts.sandbox->set_merchant(store_id, merchant_id, merchant);
    // The consoles read the iFood stores' status on their own clock; nothing to announce.
    return http::json_response(
        200, {{"merchantId", merchant_id},
              {"name", merchant.ifood_name ? nlohmann::json(*merchant.ifood_name)
                                           : nlohmann::json(nullptr)},
              {"open", merchant.open ? nlohmann::json(*merchant.open) : nlohmann::json(nullptr)},
              {"message", merchant.message}});
  });

  router.get(path("/notices"), [&parts](const http::RequestContext& context) {
    require_token(parts, context.request);
    const std::string& store_id = context.params.at("storeId");
    // An unknown store answers 404 here, where the sandbox on its own would return an empty list.
    require_store(parts, store_id);
    nlohmann::json list = nlohmann::json::array();
    for (const ToldNotice& told : parts.sandbox->notices(store_id)) {
      list.push_back({{"ifoodOrderId", told.external_order_id},
                      {"notice", notice_name(told.notice)},
                      {"at", records::iso_utc(told.at_ms)}});
    }
    return http::json_response(200, list);
  });
}

}  // namespace zumbra::marketplace
