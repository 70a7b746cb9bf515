/*
 * Turns the ranges array of a fee-band update into DeliveryRange values. Each entry is checked on
 * its own by band_from, then the list as a whole is checked for repeated and decreasing distances.
 * Every failure is thrown as a bad_request with its own code.
 */
#include "stores/fee_bands.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include "money/cents.h"
#include "records/request_fields.h"

namespace zumbra::stores {
namespace {

http::ApiError incomplete_band() {
  return records::bad_request("INVALID_FEE_BAND",
                              "Informe a distância e o valor de todas as faixas.");
}

DeliveryRange band_from(const nlohmann::json& entry) {
  if (!entry.is_object() || !entry.contains("maxKm") || !entry.contains("price")) {
    throw incomplete_band();
  }
  const auto km = money::decimal_value(entry.at("maxKm"));
  if (!km || !std::isfinite(*km) || *km <= 0) throw incomplete_band();
  // Compared before rounding, so 200.0004 km is refused even though it would round to 200000
  // metres.
  if (*km * 1000 > static_cast<double>(kMaxBandMeters)) {
    throw records::bad_request("FEE_BAND_TOO_FAR", "A distância de uma faixa vai até 200 km.");
  }
  // Kilometres become whole metres, so 2.5 km is 2500 metres. A tiny positive value such as 0.0004
  // km rounds to 0 and is refused on the next check.
  const std::int64_t meters = std::llround(*km * 1000);
  const auto cents = money::parse_reais(entry.at("price"));
  if (meters <= 0 || !cents || *cents < 0) throw incomplete_band();
  if (*cents > kMaxBandPriceCents) {
    throw records::bad_request("FEE_BAND_PRICE_TOO_HIGH",
                               "A taxa de uma faixa vai até R$ 1.000,00.");
  }
  return {meters, *cents};
}

}  // namespace

std::vector<DeliveryRange> parse_fee_bands(const nlohmann::json& body) {
  const auto ranges = body.find("ranges");
  if (ranges == body.end() || !ranges->is_array()) {
    throw records::bad_request("INVALID_FIELD", "Envie as faixas de taxa na lista \"ranges\".");
  }
  if (ranges->size() > kMaxFeeBands) {
    throw records::bad_request("TOO_MANY_FEE_BANDS", "Cadastre no máximo 30 faixas de taxa.");
  }
  std::vector<DeliveryRange> bands;
  for (const auto& entry : *ranges) bands.push_back(band_from(entry));
  // Duplicates are found after rounding, so 1.0001 km and 1.0004 km both become 1000 metres and
  // collide.
  std::set<std::int64_t> distances;
  for (const DeliveryRange& band : bands) {
    if (!distances.insert(band.max_meters).second) {
      throw records::bad_request("DUPLICATE_FEE_BAND", "Há faixas com a mesma distância máxima.");
    }
  }
  for (std::size_t i = 1; i < bands.size(); ++i) {
    // Equal distances were already refused, so this only has to catch a decrease; the bands keep
    // the order they were sent in.
    if (bands[i].max_meters < bands[i - 1].max_meters) {
      throw records::bad_request("FEE_BANDS_OUT_OF_ORDER",
                                 "Envie as faixas em ordem crescente de distância.");
    }
  }
  return bands;
}

}  // namespace zumbra::stores
