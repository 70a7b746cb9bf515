/*
 * Registers the three staff-only address endpoints of manual order entry. Each endpoint
 * authenticates the caller, parses a JSON object body and reads trimmed, length-limited fields
 * before asking the Geocoder. Every geocoder call goes through ask, which logs GeocoderUnavailable
 * and turns it into a 502, while other exceptions pass unchanged. The lambdas capture deps and the
 * geocoder by reference, so both must outlive the router.
 */
#include "geocoding/address_routes.h"

#include "common/log.h"
#include "geocoding/address_preview.h"
#include "geocoding/postal_code.h"
#include "http/json_body.h"
#include "records/request_fields.h"

namespace zumbra::geocoding {
namespace {

// Code point limits passed to optional_trimmed for each input field.
constexpr std::size_t kStreetChars = 300;
constexpr std::size_t kNumberChars = 120;
constexpr std::size_t kPostalCodeChars = 20;
// Fewer characters than this match half the city ("Av." already lists avenues).
constexpr std::size_t kMinSuggestChars = 3;

// A caller whose store is not found gets a 404 instead of an answer.
stores::Store caller_store(const records::DispatchDeps& deps, const std::string& store_id) {
  auto store = deps.stores.find(store_id);
  if (!store) throw http::not_found_error();
  return std::move(*store);
}

std::optional<money::Point> position_of(const stores::Store& store) {
  // A store with only one of its two coordinates has no position.
  if (!store.latitude || !store.longitude) return std::nullopt;
  return money::Point{*store.latitude, *store.longitude};
}

// Runs a geocoder call; a source that does not answer becomes a 502 the console can retry.
template <typename Call>
auto ask(std::string_view what, Call call) {
  try {
    // The call's own return type passes through unchanged, so each route gets the geocoder's
    // result as it is.
    return call();
  } catch (const GeocoderUnavailable& error) {
    log_event("warn", "geocoder_unavailable", {{"request", what}, {"reason", error.what()}});
    throw http::ApiError(502, "GEOCODER_UNAVAILABLE",
                         "A busca de endereço não respondeu. Tente novamente.");
  }
}

}  // namespace

void register_address_routes(http::Router& router, const records::DispatchDeps& deps,
                             const Geocoder& geocoder) {
  router.post("/order/street-suggest", [&deps, &geocoder](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    const nlohmann::json body = http::parse_json_object(context.request);
    const std::string text =
        records::optional_trimmed(body, "streetName", kStreetChars).value_or("");
    nlohmann::json list = nlohmann::json::array();
    // Text shorter than 3 code points returns an empty list with 200, without loading the store or
    // calling the geocoder. The length counts code points, so "São" counts 3.
    if (records::utf8_length(text) >= kMinSuggestChars) {
      // The store's position is passed so the geocoder can weigh streets by distance from it.
      const auto near = position_of(caller_store(deps, caller.store_id));
      const auto found =
          ask("street-suggest", [&] { return geocoder.suggest_streets(text, near); });
      for (const StreetSuggestion& suggestion : found) {
        list.push_back({{"name", suggestion.name}, {"city", suggestion.city}});
      }
    }
    return http::json_response(200, {{"suggestions", std::move(list)}});
  });

  router.post("/order/postal-code-lookup", [&deps, &geocoder](const http::RequestContext& context) {
    records::require_staff(deps.authenticator, context.request);
    const nlohmann::json body = http::parse_json_object(context.request);
    const auto typed = records::optional_trimmed(body, "postalCode", kPostalCodeChars);
    const auto digits = typed ? postal_code_digits(*typed) : std::nullopt;
    // A missing field and a value that postal_code_digits rejects both give INVALID_POSTAL_CODE.
    if (!digits) throw records::bad_request("INVALID_POSTAL_CODE", "O CEP deve ter 8 dígitos.");
    const auto street =
        ask("postal-code-lookup", [&] { return geocoder.lookup_postal_code(*digits); });
    // No street for the CEP is a normal 200 with found false, not an error.
    if (!street) return http::json_response(200, {{"found", false}});
    nlohmann::json reply = {{"found", true}, {"streetName", street->street_name}};
    // neighborhood is left out of the reply when the geocoder has none.
    if (street->neighborhood) reply["neighborhood"] = *street->neighborhood;
    return http::json_response(200, reply);
  });

  router.post("/order/address-preview", [&deps, &geocoder](const http::RequestContext& context) {
    const auth::Caller caller = records::require_staff(deps.authenticator, context.request);
    const nlohmann::json body = http::parse_json_object(context.request);
    const auto street = records::optional_trimmed(body, "streetName", kStreetChars);
    const auto number = records::optional_trimmed(body, "streetNumber", kNumberChars);
    // Street and number are both required; the CEP stays optional.
    if (!street || !number) {
      throw records::bad_request("ADDRESS_REQUIRED", "Informe a rua e o número.");
    }
    const auto postal_code = records::optional_trimmed(body, "postalCode", kPostalCodeChars);
    // The store is loaded before geocoding, both for the query's position and for distances and
    // fee bands in weigh_candidates.
    const stores::Store store = caller_store(deps, caller.store_id);
    const AddressQuery query{*street, *number, position_of(store)};
    const auto candidates = ask("address-preview", [&] { return geocoder.locate(query); });
    const auto options = weigh_candidates(candidates, store, postal_code);
    return http::json_response(
        200, preview_reply(options, default_option(options, postal_code.has_value()),
                           deps.location_key));
  });
}

}  // namespace zumbra::geocoding
