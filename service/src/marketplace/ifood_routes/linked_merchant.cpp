/*
 * Looks up the store's active iFood links, either all of them or one by merchant id. The single
 * lookup refuses with 404 when the store has no active link to that merchant.
 */
#include "marketplace/ifood_routes/linked_merchant.h"

#include "http/api_error.h"
#include "marketplace/merchant_links.h"

namespace zumbra::marketplace {

std::vector<MerchantLink> store_links(storage::Database& db, const std::string& store_id) {
  return links_of(active_links(db, store_id));
}

MerchantLink require_linked(storage::Database& db, const std::string& store_id,
                            const std::string& merchant_id) {
  // The lookup is keyed by store_id, so another store's link comes back as no row.
  const auto row = active_link(db, store_id, merchant_id);
  if (!row) {
    throw http::ApiError(404, "IFOOD_NOT_FOUND",
                         "Esta loja do iFood não está ligada a esta conta.");
  }
  return row->link();
}

}  // namespace zumbra::marketplace
